#pragma once
// One wheel of a raycast vehicle: a spring that reaches down from the wheel's node, a tyre of
// Radius at its end, and the controls a driving component sets every physics step. The
// WheelVehicle on the rigid body above it does the simulation; see WheelVehicle.h.
//
// Geometry: the node is where the hub sits with the spring fully compressed; the hub hangs
// SuspensionDistance metres below it (along the node's down) with the spring unloaded. The tyre
// touches the ground when the ground is within SuspensionDistance + Radius below the node.
//
// Units: metres, newtons, newton metres, degrees. Torques act at the tyre's radius: a motor
// torque T pushes the vehicle with T / Radius newtons, a brake torque holds it with up to
// T / Radius. Steer angles are degrees about the node's up, positive to the right.
//
// Readings (after each physics step) say what the wheel met in that step. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class RigidBody;
class WheelVehicle;

class VehicleWheel : public Component {
 public:
  /// Tyre radius, metres.
  float Radius = 0.35f;
  /// Spring travel from fully compressed (at the node) to unloaded, metres.
  float SuspensionDistance = 0.2f;
  /// Newtons per metre of compression.
  float Spring = 35000;
  /// Newton seconds per metre of spring speed while compressing and while extending.
  float Damper = 3500;
  /// Tyre grip: the tyre passes at most Grip × its load, forwards and sideways together.
  float Grip = 1.5f;
  /// How much of the tyre's side force rolls the body: 0 pushes at the height of the centre
  /// of mass (no roll), 1 at the ground.
  float RollInfluence = 0.1f;
  /// Rolling resistance while the wheel is not driven: it holds back with this share of its
  /// load, so a vehicle left standing stays where it stands.
  float RollingResistance = 0.015f;

  // Controls, kept until changed.
  float MotorTorque = 0;
  float BrakeTorque = 0;
  float SteerAngle = 0;

  /// The model posed at the hub each frame (spun and steered), or null for none.
  SceneObject* Model() const;
  void SetModel(SceneObject* model);

  // Readings.
  /// The tyre touched something solid in the last physics step.
  bool IsGrounded() const { return m_Grounded; }
  /// The spring's length in the last step: 0 fully compressed .. SuspensionDistance unloaded.
  float SpringLength() const { return m_SpringLength; }
  /// The spring could not compress further: the ground came up to the node.
  bool IsBottomedOut() const { return m_Grounded && m_SpringLength <= kBottomEpsilon; }
  /// Nothing within reach, or the ground only at the spring's full length (no load).
  bool IsOverExtended() const { return !m_Grounded || m_SpringLength >= SuspensionDistance - kBottomEpsilon; }
  /// Where the tyre touched the ground and the ground's normal, world space (last contact).
  Vec3 ContactPoint() const { return m_ContactPoint; }
  Vec3 ContactNormal() const { return m_ContactNormal; }
  /// The object the tyre stood on in the last step, or null.
  SceneObject* GroundObject() const;
  /// The force the spring pushed with in the last step, newtons.
  float Load() const { return m_Load; }
  /// The tyre's roll about its axle since the start, degrees (forwards positive).
  float RollAngle() const { return m_RollAngle; }
  /// The node's up direction, world space.
  Vec3 Up() const;
  /// The hub's pose as the last step left it (spring length, steer and roll applied).
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  /// The rigid body of the vehicle this wheel belongs to, or null before it has joined one.
  RigidBody* AttachedRigidBody() const;
  WheelVehicle* Vehicle() const { return m_Vehicle; }

  void Awake() override { m_SpringLength = SuspensionDistance; }
  void OnDestroy() override;

 private:
  friend class WheelVehicle;
  static constexpr float kBottomEpsilon = 1e-3f;

  WheelVehicle* m_Vehicle = nullptr;
  ObjectId m_Model = 0;
  bool m_Grounded = false;
  float m_SpringLength = 0;
  float m_Load = 0;
  float m_RollAngle = 0;
  Vec3 m_ContactPoint;
  Vec3 m_ContactNormal = Vec3::Up();
  ObjectId m_GroundObject = 0;
};

}  // namespace crash
