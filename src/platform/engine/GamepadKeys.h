#pragma once
// A gamepad as device keys of the input layer: each button is a key ("Pad A", "Pad DPad Up"),
// and so is each direction of a stick and each trigger once it is pushed far enough ("Pad Left
// Stick Left", "Pad Right Trigger"). A stick or trigger goes down past one mark and up below a
// lower one, so a thumb resting near the mark does not flicker the key. What the keys do in the
// game is the key map's business (Input::SetKeyMap).

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace crash {

/// In the order the platform's game-controller layer numbers them.
enum class GamepadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct GamepadState {
  std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> Buttons{};
  /// Sticks in [-1, 1] with x to the right and y down (as the pads report it); triggers in [0, 1].
  std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> Axes{};

  bool& Button(GamepadButton b) { return Buttons[static_cast<std::size_t>(b)]; }
  float& Axis(GamepadAxis a) { return Axes[static_cast<std::size_t>(a)]; }
};

class GamepadKeys {
 public:
  /// A stick direction or a trigger goes down past this and up below kReleaseMark.
  static constexpr float kPressMark = 0.5f;
  static constexpr float kReleaseMark = 0.3f;

  /// "Pad A", "Pad DPad Down", ...
  static std::string ButtonKey(GamepadButton button);
  /// A button by its name without "Pad " ("A", "DPad Down" or "DPadDown", "Start"), as input
  /// scripts write it.
  static std::optional<GamepadButton> ParseButton(std::string_view name);
  /// The device keys `state` holds, given the keys held before.
  static std::set<std::string> Held(const GamepadState& state, const std::set<std::string>& before);
};

}  // namespace crash
