#include "levels/Blast.h"

#include "data/Tool.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RigidBodyConstraints.h"

namespace crash::Blast {

RigidBody* BodyAbove(const Collider& collider) { return Tool::FindComponentFromParent<RigidBody>(collider.GetNode()); }

void Release(const Collider& collider, bool releaseConstraints) {
  auto* body = collider.Object().GetComponent<RigidBody>();
  if (!body) return;
  body->SetUseGravity(true);
  body->SetIsKinematic(false);
  if (releaseConstraints) body->SetConstraints(RigidBodyConstraints::None);
}

bool Blow(const Collider& collider, float power, Vec3 centre, float radius) {
  RigidBody* body = BodyAbove(collider);
  if (!body) return false;
  body->AddExplosionForce(power, centre, radius, 0, ForceMode::Force);
  Log::Info("Bullet爆炸");
  return true;
}

}  // namespace crash::Blast
