// How many recorded frames run behind each shown frame at each speed, and that pausing and
// slow displays never skip or invent a recorded frame.

#include <gtest/gtest.h>

#include "app/ReplayPace.h"

namespace crash {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Recorded frames run over `shown` shown frames of kFrame at `speed`.
int FramesRun(ReplayPace& pace, int shown) {
  int run = 0;
  for (int i = 0; i < shown; ++i) {
    pace.Show(kFrame);
    while (pace.Take(kFrame)) ++run;
  }
  return run;
}

TEST(ReplayPace, EachSpeedRunsItsShareOfTheRecordedFrames) {
  const struct {
    float Speed;
    int Run;  // of 120 shown frames
  } cases[] = {{0.25f, 30}, {1.0f, 120}, {2.0f, 240}};
  for (const auto& c : cases) {
    ReplayPace pace;
    pace.SetSpeed(c.Speed);
    EXPECT_EQ(FramesRun(pace, 120), c.Run) << c.Speed;
  }
}

TEST(ReplayPace, OnlyTheOfferedSpeedsAreTaken) {
  ReplayPace pace;
  pace.SetSpeed(2);
  pace.SetSpeed(3);
  pace.SetSpeed(0);
  EXPECT_EQ(pace.Speed(), 2.0f);
}

TEST(ReplayPace, PausedNothingRunsAndPlayingOnLosesNothing) {
  ReplayPace pace;
  EXPECT_EQ(FramesRun(pace, 10), 10);
  pace.SetPaused(true);
  EXPECT_EQ(FramesRun(pace, 50), 0);
  pace.SetPaused(false);
  EXPECT_EQ(FramesRun(pace, 10), 10) << "no burst to catch up the pause";
}

TEST(ReplayPace, ASlowPictureRunsABoundedBurstOfLongerRecordedFrames) {
  ReplayPace pace;
  pace.Show(2.0f);  // the display stalled for two seconds
  int run = 0;
  while (pace.Take(kFrame)) ++run;
  EXPECT_EQ(run, ReplayPace::kMostFramesPerShown);
  // A recorded frame longer than the time lent waits for the shown frames to add up to it.
  ReplayPace slow;
  slow.Show(kFrame);
  EXPECT_FALSE(slow.Take(0.05f));
  slow.Show(kFrame);
  slow.Show(kFrame);
  EXPECT_TRUE(slow.Take(0.05f));
}

}  // namespace
}  // namespace crash
