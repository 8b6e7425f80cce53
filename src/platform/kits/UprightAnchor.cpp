/*
 * Places its node at the parent's position plus an offset turned by yaw alone, keeping the last
 * yaw while the parent is tipped.
 */
#include "platform/kits/UprightAnchor.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/SceneObject.h"

namespace crash {

void UprightAnchor::Awake() { m_Offset = GetNode().LocalPosition(); }

// Takes the yaw without the tilt test, so that there is one to keep even if the parent starts out
// tipped.
void UprightAnchor::OnEnable() {
  if (const Node* parent = GetNode().Parent()) {
    const Vec3 forward = parent->Forward();
    m_Heading = std::atan2(forward.x, forward.z) * kRad2Deg;
  }
  Update();
}

void UprightAnchor::Update() {
  const Node* parent = GetNode().Parent();
  if (!parent) return;
  // Up().y is the cosine of the tilt, so a limit of 60 degrees means 0.5.
  if (parent->Up().y > std::cos(kTrustedTilt * kDeg2Rad)) {
    const Vec3 forward = parent->Forward();
    m_Heading = std::atan2(forward.x, forward.z) * kRad2Deg;
  }
  const Quat heading = Quat::Euler(0, m_Heading, 0);
  GetNode().SetPositionAndRotation(parent->Position() + heading * m_Offset, heading);
}

}  // namespace crash
