/*
 * Moves a hit rider from its vehicle to the entity group, then gives it a solid box, the death
 * flag and a limp body.
 */
#include "vehicles/RiderDeathPose.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/kits/RiderRagdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace crash {

Animator* RiderDeathPose::Take(SceneObject& rider, std::string_view groupObjectName) {
  // Read before the rider changes parent: afterwards the search up the tree would no longer pass
  // the vehicle, and the rider would fall without its speed and spin.
  const RigidBody* vehicle = rider.GetComponentInParent<RigidBody>();
  const Vec3 velocity = vehicle ? vehicle->Velocity() : Vec3{};
  const Vec3 spin = vehicle ? vehicle->AngularVelocity() : Vec3{};
  if (SceneObject* group = rider.GetWorld().Find(groupObjectName)) rider.SetParent(group, true);
  // An existing box is reused, so a second hit does not add another collider.
  auto* box = rider.GetComponent<BoxCollider>();
  if (!box) box = rider.AddComponent<BoxCollider>();
  box->SetCenter(kColliderCenter);
  box->SetSize(kColliderSize);
  box->SetIsTrigger(false);
  auto* animator = rider.GetComponent<Animator>();
  if (animator) animator->SetBool("IsDead", true);
  if (auto* ragdoll = rider.GetComponent<RiderRagdoll>()) ragdoll->Limp(velocity, spin);
  return animator;
}

}  // namespace crash
