#pragma once
// The car's driving, on the car's body (the object with MyCar and the rigid body): the car's
// stick calls Move every physics step, which sets each wheel's brake, motor torque and steer
// angle and works the anti-roll bars:
//   - velocity is the body's speed along its own forward axis;
//   - a wheel brakes with maxBrakeTorque while forward input (above 0.1) meets a car rolling
//     backwards, and the driven wheels still push with maxMotorTorque × the input;
//   - the steer angle falls from maxSteeringAngle at a standstill to minSteeringAngle at 20 m/s,
//     and the wheels turn towards it at kSteerRate: a finger that jumps the stick to full lock
//     swings the wheels over in a few steps instead of in one;
//   - each pair of wheels (0, 1), (2, 3) ... is an anti-roll bar: the difference of their spring
//     lengths × antiRollBarForce pushes the compressed side up and the other down, at the wheels
//     that touch the ground, unless a spring of the pair sits at either end of its travel.
// A car that stands exactly still for a second in total over its ride (the stops add up) can no
// longer be driven out of trouble: the run ends once (EventGameOver, queued).
//
// The speed buttons: EventUpSpeed lights CarFire and puts 2000 N m on every wheel, and
// EventDeafultSpeed puts the flame out and every wheel's torque to 0. Move sets the driven
// wheels again at the next step, so the 2000 stays only on the wheels without power.
//
// The events are heard while the component is enabled; each enabling starts a new ride (no
// standstill counted). Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class RigidBody;
class VehicleWheel;

class CarController final : public Component {
 public:
  /// One wheel of the car: the wheel component, whether it steers and whether it is driven.
  struct _Wheel {
    VehicleWheel* wc = nullptr;
    bool steer = false;
    bool power = false;
  };

  static constexpr float kBoostTorque = 2000;
  /// Seconds of standing still, in total, after which the car is out of control.
  static constexpr float kStandstillLimit = 1;
  /// Forward input above this brakes a car rolling backwards.
  static constexpr float kBrakeInput = 0.1f;
  /// The speed (m/s) at and above which the steer angle is minSteeringAngle.
  static constexpr float kMinSteeringSpeed = 20;
  /// Degrees per second the steered wheels turn at, at most.
  static constexpr float kSteerRate = 360;

  bool cannotControl = false;
  float cannotControlTime = 0;
  /// Left and right of each axle in consecutive entries.
  std::vector<_Wheel> wheels;
  /// Forward speed, m/s, as Move last read it.
  float velocity = 0;
  float maxSteeringAngle = 35;
  float minSteeringAngle = 20;
  float maxMotorTorque = 0;
  float maxBrakeTorque = 0;
  float antiRollBarForce = 0;
  SceneObject* CarFire = nullptr;

  /// One physics step of driving from the stick: `xAxis` steers (-1..1, + right), `yAxis`
  /// drives (-1..1, + forward).
  void Move(float xAxis, float yAxis);

  void UpSpeed(EventSender sender, const GameEventArgs& e);
  void DeafultSpeed(EventSender sender, const GameEventArgs& e);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void CountStandstill();
  void DriveWheel(const _Wheel& wheel, float yAxis) const;
  void AntiRoll(const VehicleWheel& left, const VehicleWheel& right);
  void SetAllTorques(float torque);
  RigidBody* Body() const;

  EventSubscriptions m_Subscriptions;
  /// The steer angle the wheels were last turned to, degrees.
  float m_Steer = 0;
};

}  // namespace crash
