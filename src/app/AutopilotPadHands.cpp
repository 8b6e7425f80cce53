/*
 * Maps the set of chosen keys to a virtual gamepad's state, writing each mapped control on every
 * Apply, so a key missing from the set returns its control to rest.
 */
#include "app/AutopilotPadHands.h"

namespace crash {

VirtualGamepad& AutopilotPadHands::Pad() {
  if (!m_Pad) m_Pad = std::make_unique<VirtualGamepad>();
  return *m_Pad;
}

void AutopilotPadHands::Apply(const std::unordered_set<std::string>& held) {
  VirtualGamepad& pad = Pad();
  const auto on = [&](const char* key) { return held.count(key) > 0; };
  pad.SetAxis(GamepadAxis::RightTrigger, on("W") ? 1.0f : 0.0f);
  pad.SetAxis(GamepadAxis::LeftTrigger, on("S") ? 1.0f : 0.0f);
  // A and D held together cancel out to 0.
  pad.SetAxis(GamepadAxis::LeftX, (on("D") ? 1.0f : 0.0f) - (on("A") ? 1.0f : 0.0f));
  pad.SetButton(GamepadButton::A, on("Space"));
  pad.SetButton(GamepadButton::Back, on("R"));
}

void AutopilotPadHands::HoldSpeedUp(bool down) { Pad().SetButton(GamepadButton::RightShoulder, down); }

}  // namespace crash
