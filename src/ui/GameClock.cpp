#include "ui/GameClock.h"

#include <cmath>
#include <cstdio>

namespace crash {

ClockParts GameClock::Split(float seconds) {
  // Beyond this a float no longer holds whole seconds apart; the clock stops there.
  constexpr double kLongest = 2147483647.0;
  const double whole = std::isfinite(seconds) && seconds > 0 ? std::floor(std::fmin(seconds, kLongest)) : 0.0;
  const long long total = static_cast<long long>(whole);
  return {static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60), static_cast<int>(total % 60)};
}

std::string GameClock::Format(const ClockParts& parts) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.Hour, parts.Minute, parts.Second);
  return text;
}

}  // namespace crash
