#pragma once
// A cone joint between two rigid bodies: the child swings within a cone about the joint's X axis
// and twists about that axis within a limit, as a ragdoll's limbs hang from each other. It is in
// the simulation from its construction until Remove().

#include <memory>

#include "platform/engine/Math.h"

class btConeTwistConstraint;

namespace crash {

class PhysicsWorld;
class RigidBody;

class ConeJoint {
 public:
  /// Joins `parent` and `child` at the world point `anchor`, the cone's axis along the X axis of
  /// the world rotation `frame`.
  ConeJoint(PhysicsWorld& physics, RigidBody& parent, RigidBody& child, Vec3 anchor, const Quat& frame,
            float swingRadians, float twistRadians);
  ~ConeJoint();
  ConeJoint(const ConeJoint&) = delete;
  ConeJoint& operator=(const ConeJoint&) = delete;

  /// Takes the joint out of the simulation, before the bodies it joins can go; once only.
  void Remove();

 private:
  PhysicsWorld* m_Physics;
  std::unique_ptr<btConeTwistConstraint> m_Constraint;
};

}  // namespace crash
