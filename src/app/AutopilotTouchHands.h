#pragma once
// The autopilot's hands on the screen ("autopilot touch" in input scripts): the keys it chose
// this frame are played as a player's fingers would play them, through ScreenFingers and the
// real touch path, with no key pressed at all:
//   W / S / A / D   one finger holds the shown vehicle's stick on the in-game form and moves it
//                   the way those keys would move the stick's ball (Input::StepAxis)
//   Space           a second finger taps the chair's shown fly or land button
//   the speed-up    a finger held on the car's "CarControl/SpeedUp" while wanted
// Keys with no button on the screen (the bicycle's R) do nothing. Main thread only.

#include <string>
#include <unordered_set>

#include "app/ScreenFingers.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class VirtualJoystick;
class World;

class AutopilotTouchHands {
 public:
  explicit AutopilotTouchHands(World& world) : m_World(world) {}

  /// Plays `held` (the keys chosen this frame) on the screen; `seconds` of real time since the last call.
  void Apply(const std::unordered_set<std::string>& held, float seconds);
  /// The stick's deflection as the keys' axis "Horizontal" or "Vertical" would read.
  float Axis(const std::string& axis) const;
  /// Holds a finger on the car's speed-up button (true) or lifts it; false when it is not shown.
  bool HoldSpeedUp(bool down);
  /// Lifts every finger and centres the stick's reading.
  void LetGo();

 private:
  VirtualJoystick* ShownStick() const;
  /// The centre of the active widget at `path` in the in-game form, if it is shown.
  bool ShownCentre(const char* path, Vec2& centre) const;

  World& m_World;
  ScreenFingers m_Fingers{1000};
  Vec2 m_Axes;
  ObjectId m_Stick = 0;
  int m_StickFinger = -1;
  int m_TapFinger = -1;
  int m_SpeedUpFinger = -1;
  bool m_SpaceHeld = false;
};

}  // namespace crash
