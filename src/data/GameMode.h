#pragma once
// The game modes the main procedure can play; stored as the procedure data "GameMode".

#include <cstdint>

namespace crash {

enum class GameMode : std::uint8_t {
  Survival = 0,
  Challenge = 1,
};

}  // namespace crash
