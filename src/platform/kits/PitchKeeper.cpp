#include "platform/kits/PitchKeeper.h"

#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RigidBodyConstraints.h"

namespace crash {

float PitchKeeper::TargetPitch(const RigidBody& body) const {
  PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
  if (!physics) return 0;
  const Vec3 from = GetNode().Position();
  const std::optional<RaycastHit> ground = physics->RaycastIgnoringTriggers(from, from - Vec3::Up() * Reach, &body);
  if (!ground) return 0;
  // The ground's slope along the body's heading.
  const Vec3 forward = GetNode().Forward();
  const Vec3 flat = Vec3{forward.x, 0, forward.z}.Normalized();
  const Vec3 along = (flat - ground->Normal * Dot(flat, ground->Normal)).Normalized();
  return std::asin(Clamp(along.y, -1.0f, 1.0f));
}

void PitchKeeper::FixedUpdate() {
  RigidBody* body = GetComponent<RigidBody>();
  if (!body || body->IsKinematic()) return;
  // Once the body may turn about Y it is no longer ridden (a blast released it): let it tumble.
  if (!(body->Constraints() & RigidBodyConstraints::FreezeRotationY)) return;
  const Node& node = GetNode();
  const float pitch = std::asin(Clamp(node.Forward().y, -1.0f, 1.0f));
  const Vec3 right = node.Right();
  const float rate = -Dot(body->AngularVelocity(), right);
  const float torque = Stiffness * (TargetPitch(*body) - pitch) - Damping * rate;
  body->AddTorque(right * -torque);
}

}  // namespace crash
