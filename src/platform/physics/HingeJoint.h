#pragma once
// A hinge pinning a rigid body to the world: the body turns only about a world axis through a
// world point, within limits unless they are equal (then free all round). It is in the
// simulation from its construction until Remove().

#include <memory>

#include "platform/engine/Math.h"

class btHingeConstraint;

namespace crash {

class PhysicsWorld;
class RigidBody;

class HingeJoint {
 public:
  /// Pins `body` at the world point `pivot` about the world direction `axis`; the limits are
  /// radians from the pose it has now.
  HingeJoint(PhysicsWorld& physics, RigidBody& body, Vec3 pivot, Vec3 axis, float lowerRadians, float upperRadians);
  ~HingeJoint();
  HingeJoint(const HingeJoint&) = delete;
  HingeJoint& operator=(const HingeJoint&) = delete;

  /// Takes the hinge out of the simulation, before the body can go; once only.
  void Remove();

 private:
  PhysicsWorld* m_Physics;
  std::unique_ptr<btHingeConstraint> m_Constraint;
};

}  // namespace crash
