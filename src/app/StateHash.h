#pragma once
// A 64-bit digest of everything a ride's outcome depends on: every simulated body's pose and
// velocities (their exact bits, in the world's object order) and the game's own state: the
// world clock, frame count and time scale, the level clock of the in-game form, the revive check
// point, the current procedure and game mode. Two runs with the same digest at the same frame
// are, as far as play goes, the same run. FNV-1a over the bytes; main thread only.

#include <cstdint>
#include <string>

namespace crash {

class World;

class StateHash {
 public:
  static std::uint64_t Of(const World& world);
  /// Sixteen hex digits.
  static std::string Text(std::uint64_t hash);
};

}  // namespace crash
