#pragma once
// The autopilot's hands on a gamepad ("autopilot pad" in input scripts): the keys it chose this
// frame are played on a virtual gamepad, which the game reads like a player's pad through the
// gamepad layer and the key map, with no key pressed at all:
//   W / S           the right trigger / the left trigger
//   A / D           the left stick pushed left / right
//   Space, R        the A button, the Back button
//   the speed-up    the right shoulder
// The pad is plugged in at the first keys played and unplugged by LetGo. Main thread only.

#include <memory>
#include <string>
#include <unordered_set>

#include "platform/gamepad/VirtualGamepad.h"

namespace crash {

class AutopilotPadHands {
 public:
  /// Plays `held` (the keys chosen this frame).
  void Apply(const std::unordered_set<std::string>& held);
  void HoldSpeedUp(bool down);
  /// Unplugs the pad.
  void LetGo() { m_Pad.reset(); }

 private:
  VirtualGamepad& Pad();

  std::unique_ptr<VirtualGamepad> m_Pad;
};

}  // namespace crash
