#pragma once
// What the player's hands ask of a replay, read from their own input layer (the recording feeds
// the game's): keys 1, 2 and 3 play at 0.25x, 1x and 2x, P pauses and plays on, O switches
// between the ride camera and the free orbit camera, Esc leaves the replay, and a press on one of
// the replay's buttons asks what the button says (ReplayBar). Any vehicle control takes the ride
// over from this very frame: a key a vehicle or the rider reads, or a finger put on the screen
// away from the replay's buttons (the in-game form's sticks and pedals are there); with the
// orbit camera on, a finger drags the view round instead.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"

namespace crash {

class Input;

enum class ReplayCommand { Slow, Normal, Fast, Pause, Camera, Leave, TakeOver };

class ReplayControls {
 public:
  /// The command of the replay button at a screen point, if one is there.
  using ButtonAt = std::function<std::optional<ReplayCommand>(Vec2 screenPoint)>;

  /// Steering, pedalling, braking, stunts and the bicycle's restarts.
  static constexpr std::string_view kVehicleKeys[] = {"W", "A", "S", "D", "Up", "Down", "Left", "Right",
                                                      "Space", "X", "C", "N", "M", "R", "T"};

  /// What this frame's input asks, vehicle controls first: a take-over wins over the rest.
  static std::optional<ReplayCommand> Read(const Input& hands, const ButtonAt& buttonAt, bool orbiting);
};

}  // namespace crash
