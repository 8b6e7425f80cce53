#include "levels/Hinge.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletConversions.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace crash {

Hinge::Hinge() = default;
Hinge::~Hinge() { OnDisable(); }

void Hinge::OnEnable() { m_Pending = true; }

void Hinge::FixedUpdate() {
  if (!m_Pending) return;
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
  physics->SyncNow();
  btRigidBody& bullet = body->BulletBody();
  const Node& node = GetNode();
  const btTransform toBody = bullet.getCenterOfMassTransform().inverse();
  const btVector3 worldPivot = ToBullet(node.TransformPoint(pivot));
  const btVector3 worldAxis = ToBullet(node.TransformDirection(axis).Normalized());
  m_Constraint = std::make_unique<btHingeConstraint>(bullet, toBody * worldPivot, toBody.getBasis() * worldAxis);
  if (lowerDegrees != upperDegrees) m_Constraint->setLimit(lowerDegrees * kDeg2Rad, upperDegrees * kDeg2Rad);
  physics->BulletWorld().addConstraint(m_Constraint.get(), true);
  m_Physics = physics;
}

void Hinge::OnDisable() {
  m_Pending = false;
  if (m_Constraint && m_Physics) m_Physics->BulletWorld().removeConstraint(m_Constraint.get());
  m_Constraint.reset();
  m_Physics = nullptr;
}

}  // namespace crash
