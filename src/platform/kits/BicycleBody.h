#pragma once
// An arcade bicycle: one rigid body on two in-line raycast wheels (a WheelVehicle beside it with
// a front and a rear VehicleWheel), ridden from a BicycleControlHub.
//
// Each physics step, in order:
//   1. restart requests of the hub (restartBike: back to the last safe spot; fullRestartBike:
//      back to where the ride began), cleared once acted on
//   2. centre of mass: the body's centre of mass is the CenterOfMass marker's position. A
//      forward/back lean input moves the marker along the frame by up to MassShiftDistance; with
//      none, while the forward input is 0..0.9 and the rear brake is off, it goes back to its rest,
//      unless a stunt holds the bike (BicycleStuntGuard), which keeps the offset a stunt gave it
//   3. steering: the bars turn towards Horizontal × the steer limit at this speed (SteerLimit),
//      at SteerRate
//   4. pedalling and brakes: Vertical above 0 drives the rear wheel (fading out towards
//      MaxSpeed), below 0 brakes both wheels; rearBrakeOn brakes the rear; reverse backs it
//      slowly while nearly still
//   5. balance: while the rider is seated, the bike has not crashed and it is tilted less than
//      CrashAngle, a roll controller (at most MaxLeanTorque) holds the lean a real bicycle would
//      take at this speed and steer (plus the sideways lean input), within MaxLean; in the air it
//      also keeps the pitch near the flight path, so the bike lands on its wheels (not while a
//      stunt holds it)
//   6. crash: a tilt past CrashAngle from upright for more than CrashHoldSeconds, while no stunt
//      holds the bike, throws the rider off (BicycleRider) and restarts after RestartDelay
//   7. the spin of the body is kept below MaxAngularVelocity, whatever pushed it
//   8. the last safe spot (both wheels down, nearly upright, rider seated) is noted
//
// Without a seated rider (thrown off, or taken away by the game) the bike neither pedals nor
// balances: it is a riderless bicycle. Shown again from a pool, it starts a new ride: still,
// centre of mass at rest, no crash pending. Units: metres, seconds, newton metres, degrees
// unless a name says otherwise. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class BicycleControlHub;
class BicycleStuntGuard;
class RigidBody;
class RiderSeat;
class VehicleWheel;
class WheelVehicle;

class BicycleBody : public Component {
 public:
  // Pedalling and braking.
  /// Speed at which pedalling stops adding speed, metres per second.
  float MaxSpeed = 11;
  /// Torque at the rear wheel at full pedal from standstill: enough to climb the steepest road
  /// (25 degrees) from a standstill.
  float PedalTorque = 450;
  /// Torque of each brake at full input.
  float BrakeTorque = 200;
  // Steering.
  /// The steer limit at walking pace; faster, full steering is the tightest turn the bike can
  /// lean into (SteerLimit), so full input never asks for more lean than it has.
  float MaxSteerAngle = 28;
  /// Degrees per second the bars turn.
  float SteerRate = 140;
  // Balance.
  float MaxLean = 38;
  /// Newton metres per radian of lean error, and per radian per second of roll rate.
  float LeanStiffness = 9000;
  float LeanDamping = 1500;
  /// The most torque the balance puts up, newton metres: a harder knock throws the bike over.
  float MaxLeanTorque = 5000;
  /// In the air: newton metres per radian of pitch error and per radian per second.
  float AirPitchStiffness = 2500;
  float AirPitchDamping = 700;
  /// How far a mass-shift input moves the centre of mass, metres.
  float MassShiftDistance = 0.15f;
  // Crashing.
  float CrashAngle = 70;
  float CrashHoldSeconds = 0.15f;
  /// Seconds of game time from a crash to the restart.
  float RestartDelay = 3;
  /// Radians per second.
  float MaxAngularVelocity = 6.5f;

  /// The wheels, the centre-of-mass marker (a child of this object), the steering pivot (turned
  /// about its local up by the steer angle; may be null).
  SceneObject* FrontWheel() const;
  SceneObject* RearWheel() const;
  SceneObject* CenterOfMassMarker() const;
  SceneObject* SteeringPivot() const;
  void SetFrontWheel(SceneObject* wheel);
  void SetRearWheel(SceneObject* wheel);
  void SetCenterOfMassMarker(SceneObject* marker);
  void SetSteeringPivot(SceneObject* pivot);

  // Readings.
  /// Along the frame, metres per second (negative backwards).
  float Speed() const;
  /// Degrees; positive leaning right.
  float LeanAngle() const;
  /// Degrees from upright, any direction.
  float TiltAngle() const;
  float SteerAngle() const { return m_Steer; }
  /// Degrees of steer at full input at `speed` (m/s): MaxSteerAngle, or less where the turn it
  /// gives would need more lean than kSteerLeanShare of MaxLean.
  float SteerLimit(float speed) const;
  static constexpr float kSteerLeanShare = 0.85f;
  bool IsCrashed() const { return m_Crashed; }
  /// Both wheels on the ground in the last step.
  bool IsGrounded() const;
  bool IsAirborne() const;
  /// The rider sits on the bike.
  bool HasRider() const;
  /// Whether a stunt holds the bike right now.
  bool IsStuntOn() const;
  BicycleControlHub* Controls() const;

  /// Throws the rider off now and restarts after RestartDelay (what a tilt crash does).
  void Crash();
  /// Upright and still at the last safe spot, rider back on.
  void Restart();
  /// Upright and still where this ride began, rider back on.
  void FullRestart();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  struct Pose {
    Vec3 Position;
    float Heading = 0;  // degrees about world up
  };

  void FindParts();
  void HandleRestartRequests(BicycleControlHub& hub);
  void ShiftCenterOfMass(const BicycleControlHub& hub);
  void ApplyCenterOfMass();
  void Steer(const BicycleControlHub& hub);
  void Drive(const BicycleControlHub& hub);
  void Balance(const BicycleControlHub& hub);
  void HoldAirPitch();
  void DetectCrash();
  void LimitSpin();
  void NoteSafePose();
  void PlaceAt(const Pose& pose);
  static Pose PoseOf(const Node& node);

  RigidBody* m_Body = nullptr;
  WheelVehicle* m_Vehicle = nullptr;
  VehicleWheel* m_Front = nullptr;
  VehicleWheel* m_Rear = nullptr;
  RiderSeat* m_Seat = nullptr;
  mutable ObjectId m_HubObject = 0;
  ObjectId m_FrontId = 0, m_RearId = 0, m_MarkerId = 0, m_PivotId = 0;
  Vec3 m_MarkerRest;
  Vec3 m_AppliedCentre{1e9f, 1e9f, 1e9f};
  Quat m_PivotRest;
  float m_Steer = 0;
  float m_TiltSeconds = 0;
  float m_SafeTimer = 0;
  bool m_Crashed = false;
  bool m_RideStarted = false;
  Pose m_Start, m_Safe;
};

}  // namespace crash
