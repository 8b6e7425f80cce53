#pragma once
// The record every control input of a bicycle goes through: the on-screen stick and the keyboard
// (BicycleStick, BicycleKeyboard) write it, the bicycle's body and rider (BicycleBody,
// BicycleRider) and the game's own controls read it. One per scene: readers find it by type.
//
// Values: Vertical above 0 pedals (0..1), below 0 brakes; Horizontal steers, -1 full left to 1
// full right; the mass shifts lean the rider forward (+1) / back and right (+1) / left; the flags
// are held while their control is held, except the two restart requests, which the body clears
// once it has acted on them.

#include "platform/engine/Component.h"

namespace crash {

class World;

class BicycleControlHub : public Component {
 public:
  float Vertical = 0;
  float Horizontal = 0;
  float VerticalMassShift = 0;
  float HorizontalMassShift = 0;
  bool rearBrakeOn = false;
  bool restartBike = false;
  bool fullRestartBike = false;
  bool reverse = false;

  /// Every input back at rest.
  void Clear();

  /// The hub of the loaded scenes (an enabled one first), or null.
  static BicycleControlHub* Find(const World& world);
};

}  // namespace crash
