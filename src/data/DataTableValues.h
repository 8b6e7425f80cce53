#pragma once
// Value types of table columns that the engine's math has no type for. They live in their own
// namespace so they never collide with a later engine or widget type of the same idea.

#include <cstdint>

namespace crash::tables {

/// A colour of four 8-bit channels.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

/// A rectangle: position of its minimum corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
};

/// A date and time as 100-nanosecond ticks since 0001-01-01 00:00:00, up to the end of 9999-12-31.
struct DateTime {
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
  /// The last tick of 9999-12-31.
  static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

  std::int64_t Ticks = 0;

  static constexpr bool IsValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= MaxTicks; }
  constexpr bool operator==(const DateTime&) const = default;
};

}  // namespace crash::tables
