#pragma once
// What the autopilot plays the keys it chose on: the keyboard, a player's fingers on the screen
// (AutopilotTouchHands) or a gamepad (AutopilotPadHands).

namespace crash {

enum class AutopilotHands { Keys, Touch, Pad };

}  // namespace crash
