#pragma once
// A gamepad made in software through SDL's virtual joysticks: plugged in on construction,
// unplugged on destruction, and seen by Gamepads like any pad in the hand. What drives a ride or
// a form through it (input scripts' "pad", the autopilot's pad hands) goes through the same
// path as a player's pad. Main thread only.

#include <SDL2/SDL.h>

#include "platform/engine/GamepadKeys.h"

namespace crash {

class VirtualGamepad {
 public:
  VirtualGamepad();
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  /// False when SDL could not make it (its error is in the log).
  bool Plugged() const { return m_Joystick != nullptr; }
  void SetButton(GamepadButton button, bool down);
  /// Sticks in [-1, 1] (y down), triggers in [0, 1].
  void SetAxis(GamepadAxis axis, float value);
  /// Every button up, sticks centred, triggers let go.
  void LetGo();

 private:
  bool m_Started = false;
  int m_DeviceIndex = -1;
  SDL_Joystick* m_Joystick = nullptr;
};

}  // namespace crash
