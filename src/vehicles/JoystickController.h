#pragma once
// The car's on-screen stick, beside the stick widget (VirtualJoystick) that moves its knob: a
// finger, or the arrow and WASD keys while no finger holds it, place the knob within the radius
// on the line towards the pointer. direction is the knob's offset over the radius, X steering
// and Z throttle (Y always 0; zero at rest). Every physics step the survival game's current
// car, if there is one, drives with it (CarController::Move); with another vehicle the stick is
// inert. Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crash {

class JoystickController final : public Component {
 public:
  /// The stick's output as of the last physics step.
  Vec3 direction;

  void FixedUpdate() override;
};

}  // namespace crash
