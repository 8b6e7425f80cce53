// The level clock as players read it: whole seconds only, hours without a limit, and a damaged
// record (negative, not a number) read as no time at all.

#include "ui/GameClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace crash {
namespace {

TEST(GameClock, ShowsWholeSecondsAsHoursMinutesAndSeconds) {
  struct Case {
    float Seconds;
    const char* Shown;
  };
  const Case cases[] = {
      {0.0f, "00:00:00"},
      {0.99f, "00:00:00"},
      {59.9f, "00:00:59"},
      {65.4f, "00:01:05"},
      {75.9f, "00:01:15"},
      {3599.9f, "00:59:59"},
      {3600.0f, "01:00:00"},
      {86399.5f, "23:59:59"},
      {360000.0f, "100:00:00"},
      {-3.0f, "00:00:00"},
      {std::numeric_limits<float>::quiet_NaN(), "00:00:00"},
      {std::numeric_limits<float>::infinity(), "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameClock::Format(c.Seconds), c.Shown) << c.Seconds;
}

TEST(GameClock, SplitsIntoParts) {
  const ClockParts parts = GameClock::Split(3725.5f);
  EXPECT_EQ(parts.Hour, 1);
  EXPECT_EQ(parts.Minute, 2);
  EXPECT_EQ(parts.Second, 5);
}

}  // namespace
}  // namespace crash
