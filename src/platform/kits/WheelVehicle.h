#pragma once
// A raycast vehicle: the rigid body on this object rides on the VehicleWheels below it. Each
// physics step every wheel casts a ray down from its node (looking through triggers and the
// vehicle's own colliders, so checkpoints and hazards never lift it), pushes the body with its
// spring and damper where the ray meets the ground, and grips the ground with its tyre: motor
// torque drives it, brake torque holds it, and the tyre resists sliding sideways, all within
// Grip × the spring's load.
//
// Put it beside the RigidBody; the wheels are the VehicleWheel components below this object
// (found when it is enabled). The wheels' controls are read inside each physics step, so a
// driving component may set them in FixedUpdate or Update. LateUpdate poses each wheel's model
// at its hub: spring length, steering and roll.
//
// The vehicle keeps its body awake while it is enabled; disabling it (or its object) takes it out
// of the simulation. The body's centre of mass may move at any time (the wheels follow).
// Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class RigidBody;
class VehicleWheel;
class PhysicsWorld;

class WheelVehicle : public Component {
 public:
  WheelVehicle();
  ~WheelVehicle() override;

  RigidBody* Body() const { return m_Body; }
  const std::vector<VehicleWheel*>& Wheels() const { return m_Wheels; }
  /// The body's speed along its forward axis, metres per second (negative backwards).
  float ForwardSpeed() const;
  /// Wheels that touched the ground in the last physics step.
  int GroundedWheelCount() const;

  /// Finds the wheels again (after wheels were added or removed below this object).
  void RefreshWheels();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  class Simulation;
  friend class Simulation;

  /// Inside the physics step, before the wheels are simulated: geometry and controls.
  void PushWheels();
  /// Inside the physics step, after: the readings.
  void PullWheels();
  void Join();
  void Leave();

  RigidBody* m_Body = nullptr;
  PhysicsWorld* m_Physics = nullptr;
  std::vector<VehicleWheel*> m_Wheels;
  std::unique_ptr<Simulation> m_Simulation;
  bool m_InWorld = false;
};

}  // namespace crash
