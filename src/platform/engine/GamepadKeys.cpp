/*
 * Turns a gamepad snapshot into the set of key names it holds down. Held keeps no state of its
 * own: pass its last result back as `before`, because the mark for a stick or trigger depends on
 * whether its key was already down.
 */
#include "platform/engine/GamepadKeys.h"

namespace crash {
namespace {

// Indexed by GamepadButton, so the order must match the enumeration.
constexpr std::array<const char*, static_cast<std::size_t>(GamepadButton::Count)> kButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "Left Stick", "Right Stick", "Left Shoulder", "Right Shoulder",
    "DPad Up", "DPad Down", "DPad Left", "DPad Right"};

/// A key that is held past a mark: pressed beyond kPressMark, kept down to kReleaseMark.
void HoldPast(float amount, const std::string& key, const std::set<std::string>& before, std::set<std::string>& held) {
  // At 0.4 a key already down stays down (above 0.3), while one that is up stays up (not above
  // 0.5).
  const float mark = before.count(key) ? GamepadKeys::kReleaseMark : GamepadKeys::kPressMark;
  if (amount > mark) held.insert(key);
}

void Stick(const GamepadState& state, GamepadAxis x, GamepadAxis y, const std::string& name,
           const std::set<std::string>& before, std::set<std::string>& held) {
  const float dx = state.Axes[static_cast<std::size_t>(x)];
  const float dy = state.Axes[static_cast<std::size_t>(y)];
  // Each direction gets its own amount: x = -0.8 gives Left 0.8 and Right -0.8, so opposite keys
  // are never both held. Up negates y because y points down.
  HoldPast(-dx, name + " Left", before, held);
  HoldPast(dx, name + " Right", before, held);
  HoldPast(-dy, name + " Up", before, held);
  HoldPast(dy, name + " Down", before, held);
}

}  // namespace

std::string GamepadKeys::ButtonKey(GamepadButton button) {
  return std::string("Pad ") + kButtonNames[static_cast<std::size_t>(button)];
}

std::optional<GamepadButton> GamepadKeys::ParseButton(std::string_view name) {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
    std::string joined = kButtonNames[i];
    // Spaces are dropped from the table's name only, so "DPadDown" matches but "Pad DPad Down"
    // does not.
    std::erase(joined, ' ');
    if (name == kButtonNames[i] || name == joined) return static_cast<GamepadButton>(i);
  }
  return std::nullopt;
}

std::set<std::string> GamepadKeys::Held(const GamepadState& state, const std::set<std::string>& before) {
  std::set<std::string> held;
  for (std::size_t i = 0; i < state.Buttons.size(); ++i)
    if (state.Buttons[i]) held.insert(ButtonKey(static_cast<GamepadButton>(i)));
  Stick(state, GamepadAxis::LeftX, GamepadAxis::LeftY, "Pad Left Stick", before, held);
  Stick(state, GamepadAxis::RightX, GamepadAxis::RightY, "Pad Right Stick", before, held);
  HoldPast(state.Axes[static_cast<std::size_t>(GamepadAxis::LeftTrigger)], "Pad Left Trigger", before, held);
  HoldPast(state.Axes[static_cast<std::size_t>(GamepadAxis::RightTrigger)], "Pad Right Trigger", before, held);
  return held;
}

}  // namespace crash
