/*
 * Builds a Bullet cone-twist constraint from one world frame and adds it to the physics world,
 * which holds only a raw pointer, so Remove must run before this object is destroyed.
 */
#include "platform/physics/ConeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConversions.h"

namespace crash {

ConeJoint::ConeJoint(PhysicsWorld& physics, RigidBody& parent, RigidBody& child, Vec3 anchor, const Quat& frame,
                     float swingRadians, float twistRadians)
    : m_Physics(&physics) {
  const btTransform world = ToBullet(anchor, frame);
  btRigidBody& a = parent.BulletBody();
  btRigidBody& b = child.BulletBody();
  // The same world frame is rewritten relative to each body's centre of mass, so the two halves
  // coincide at the start and the current pose has no swing or twist.
  m_Constraint = std::make_unique<btConeTwistConstraint>(a, b, a.getCenterOfMassTransform().inverse() * world,
                                                          b.getCenterOfMassTransform().inverse() * world);
  m_Constraint->setLimit(swingRadians, swingRadians, twistRadians);
  // Passing true stops the two joined bodies from colliding with each other.
  physics.BulletWorld().addConstraint(m_Constraint.get(), true);
}

ConeJoint::~ConeJoint() = default;

void ConeJoint::Remove() {
  if (m_Physics) m_Physics->BulletWorld().removeConstraint(m_Constraint.get());
  m_Physics = nullptr;
}

}  // namespace crash
