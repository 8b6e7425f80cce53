/*
 * Turns one frame of the player's input into at most one command, the earliest check winning:
 * driving keys, new fingers, mouse press, then shortcut keys.
 */
#include "app/ReplayControls.h"

#include <utility>

#include "platform/engine/Input.h"

namespace crash {
namespace {

constexpr std::pair<std::string_view, ReplayCommand> kReplayKeys[] = {
    {"1", ReplayCommand::Slow},  {"2", ReplayCommand::Normal},  {"3", ReplayCommand::Fast},
    {"P", ReplayCommand::Pause}, {"O", ReplayCommand::Camera}, {"Escape", ReplayCommand::Leave}};

}  // namespace

std::optional<ReplayCommand> ReplayControls::Read(const Input& hands, const ButtonAt& buttonAt, bool orbiting) {
  for (const std::string_view key : kVehicleKeys)
    if (hands.GetKeyDown(key)) return ReplayCommand::TakeOver;
  for (const Touch& finger : hands.Touches()) {
    if (finger.Phase != TouchPhase::Began) continue;
    if (const std::optional<ReplayCommand> button = buttonAt(finger.Position)) return button;
    // While orbiting, a finger off the buttons is left to drag the view.
    if (!orbiting) return ReplayCommand::TakeOver;
  }
  // Skipped while fingers are down, so a touch is not read again as a click.
  if (hands.GetPointerButtonDown(0) && hands.TouchCount() == 0)
    if (const std::optional<ReplayCommand> button = buttonAt(hands.PointerPosition())) return button;
  for (const auto& [key, command] : kReplayKeys)
    if (hands.GetKeyDown(key)) return command;
  return std::nullopt;
}

}  // namespace crash
