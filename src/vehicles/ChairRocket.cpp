#include "vehicles/ChairRocket.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/ChairController.h"

namespace crash {
namespace {
constexpr const char* kModelTag = "FlyChair";

const SceneObject* FindModel(const SceneObject& body) {
  for (const SceneObject* child : body.Children())
    if (child->CompareTag(kModelTag)) return child;
  return nullptr;
}

float Share(float component, float fullDegrees) {
  return std::clamp(component / std::sin(fullDegrees * kDeg2Rad), -1.0f, 1.0f);
}
}  // namespace

Vec2 ChairRocket::Tilt() const {
  const SceneObject* model = FindModel(Object());
  const Vec3 up = model ? GetNode().InverseTransformDirection(model->GetNode().Up()) : Vec3::Up();
  return {Share(up.x, kFullRollDegrees), Share(up.z, kFullPitchDegrees)};
}

void ChairRocket::FixedUpdate() {
  const ChairController* controller = Object().GetComponent<ChairController>();
  RigidBody* body = Object().GetComponent<RigidBody>();
  if (!controller || !body || body->UseGravity() || !controller->FIre || !controller->FIre->ActiveSelf()) return;
  const Node& node = GetNode();
  // Climbing (or hovering after the flight dropped) the rockets only hold it: the stick tilts
  // the chair in flight alone, so it does not drift where it cannot be steered.
  const Vec2 tilt = controller->IsFly ? Tilt() : Vec2{};
  const float ahead = controller->IsFly ? cruise + pitchThrust * tilt.y : 0;
  const float side = sideThrust * tilt.x;
  Vec3 forward = node.Forward(), right = node.Right();
  forward.y = right.y = 0;
  Vec3 velocity = body->Velocity();
  velocity.y = 0;
  const Vec3 accel = forward.Normalized() * ahead + right.Normalized() * side - velocity * drag;
  body->AddForce(accel * body->Mass());
}

}  // namespace crash
