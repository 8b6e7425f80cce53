/*
 * Makes and removes a world hinge as the component is enabled and disabled. OnEnable just sets a
 * flag, the next fixed step turns it into a joint, and OnDisable undoes either stage, so disabling
 * before that step leaves no joint behind.
 */
#include "levels/Hinge.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace crash {

Hinge::Hinge() = default;
Hinge::~Hinge() { OnDisable(); }

void Hinge::OnEnable() { m_Pending = true; }

void Hinge::FixedUpdate() {
  if (!m_Pending) return;
  // Cleared before Join, so a missing body is warned about once per enabling, not every step.
  m_Pending = false;
  Join();
}

void Hinge::Join() {
  auto* body = GetComponent<RigidBody>();
  PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
  if (!body || !physics) {
    Log::Warning("Hinge: \"" + Object().Path() + "\" has no rigid body to pin");
    return;
  }
  const Node& node = GetNode();
  // Pivot and axis are converted to world space from the pose at this moment, and the limits to
  // radians: 90 degrees becomes about 1.571.
  m_Joint = std::make_unique<HingeJoint>(*physics, *body, node.TransformPoint(pivot), node.TransformDirection(axis),
                                         lowerDegrees * kDeg2Rad, upperDegrees * kDeg2Rad);
}

void Hinge::OnDisable() {
  m_Pending = false;
  // The destructor runs this too; after an earlier disable the pointer is null and the call is
  // skipped.
  if (m_Joint) m_Joint->Remove();
  m_Joint.reset();
}

}  // namespace crash
