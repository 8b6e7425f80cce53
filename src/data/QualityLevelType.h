#pragma once
// The engine's quality levels, as stored under "Setting.QualityLevel".

#include <cstdint>

namespace crash {

enum class QualityLevelType : std::uint8_t {
  Fastest = 0,
  Fast = 1,
  Simple = 2,
  Good = 3,
  Beautiful = 4,
  Fantastic = 5,
};

}  // namespace crash
