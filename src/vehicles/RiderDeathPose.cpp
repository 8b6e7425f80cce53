#include "vehicles/RiderDeathPose.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace crash {

Animator* RiderDeathPose::Take(SceneObject& rider, std::string_view groupObjectName) {
  if (SceneObject* group = rider.GetWorld().Find(groupObjectName)) rider.SetParent(group, true);
  auto* box = rider.GetComponent<BoxCollider>();
  if (!box) box = rider.AddComponent<BoxCollider>();
  box->SetCenter(kColliderCenter);
  box->SetSize(kColliderSize);
  box->SetIsTrigger(false);
  auto* animator = rider.GetComponent<Animator>();
  if (animator) animator->SetBool("IsDead", true);
  return animator;
}

}  // namespace crash
