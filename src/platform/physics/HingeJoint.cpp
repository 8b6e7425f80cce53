/*
 * Pins one body to the world with a Bullet hinge constraint, to which the world holds only a raw
 * pointer, so Remove must run before this object is destroyed.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConversions.h"

namespace crash {

HingeJoint::HingeJoint(PhysicsWorld& physics, RigidBody& body, Vec3 pivot, Vec3 axis, float lowerRadians,
                       float upperRadians)
    : m_Physics(&physics) {
  physics.SyncNow();
  btRigidBody& bullet = body.BulletBody();
  const btTransform toBody = bullet.getCenterOfMassTransform().inverse();
  // The pivot is a point and takes the whole transform; the axis is a direction, so only the
  // rotation part applies.
  m_Constraint = std::make_unique<btHingeConstraint>(bullet, toBody * ToBullet(pivot),
                                                     toBody.getBasis() * ToBullet(axis.Normalized()));
  // Without a call to setLimit, Bullet leaves the hinge free.
  if (lowerRadians != upperRadians) m_Constraint->setLimit(lowerRadians, upperRadians);
  physics.BulletWorld().addConstraint(m_Constraint.get(), true);
}

HingeJoint::~HingeJoint() = default;

void HingeJoint::Remove() {
  if (m_Physics) m_Physics->BulletWorld().removeConstraint(m_Constraint.get());
  m_Physics = nullptr;
}

}  // namespace crash
