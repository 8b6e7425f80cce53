#pragma once
// The engine's one random number generator. Every random draw of the game goes through it, so
// a run with the same --seed repeats exactly.

#include <cstdint>
#include <random>

#include "platform/engine/Math.h"

namespace crash {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float Value();
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();

 private:
  static std::mt19937& Engine();
};

}  // namespace crash
