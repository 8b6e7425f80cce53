#pragma once
// How the motorbike's sideways push answers the stick. The motorbike never turns about its up
// axis: it steers by sliding sideways, so its heading is the direction of its velocity. A
// push of the stick's full weight at once made a tap of a key a swerve and a second of it a
// trip off the road, so the push works in two stages:
//   - the steer (-1 left .. 1 right) follows the stick's side (-1, 0 or 1) at Rate per second;
//   - the push drives the sideways speed towards steer × SideSpeed, building it at an
//     acceleration that falls with speed (SlowAccel at SlowSpeed and below, FastAccel at
//     FastSpeed and above) and taking it back, like tyres gripping, at up to GripAccel.
// At GripAccel the force on the 2000 kg body is the 30000 N of a full push, never more.
// Speeds in metres per second, accelerations in metres per second squared.

namespace crash {

class MotorBikeSteering {
 public:
  static constexpr float kRate = 5;
  static constexpr float kSideSpeed = 7;
  static constexpr float kSlowAccel = 15;
  static constexpr float kFastAccel = 5;
  static constexpr float kSlowSpeed = 6;
  static constexpr float kFastSpeed = 12;
  static constexpr float kGripAccel = 15;
  /// Per second of sideways speed short of the wanted one, metres per second squared.
  static constexpr float kResponse = 4;

  /// One frame of `seconds`: moves the steer towards `stickSide` and returns the sideways
  /// acceleration to push with (+ right) for a body at `forwardSpeed` sliding at `sideSpeed`.
  float Step(float stickSide, float forwardSpeed, float sideSpeed, float seconds);
  /// Back to straight ahead (a new ride).
  void Reset() { m_Steer = 0; }
  float Steer() const { return m_Steer; }
  /// The acceleration that builds sideways speed at `forwardSpeed`.
  static float BuildAccel(float forwardSpeed);

 private:
  float m_Steer = 0;
};

}  // namespace crash
