// The frame-time log of --frame-times: its median and 99th percentile (nearest rank, the first
// frame left out) and the file of every frame's time.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/FrameTimeLog.h"
#include "platform/engine/Log.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

// Feeds known times into the log and checks its summary, its one-line description and the file it
// writes. The summary leaves the first frame out, while the file keeps it.
TEST(FrameTimeLogTest, TheFirstFrameIsLeftOutOfMedianAndPercentile) {
  FrameTimeLog log;
  log.Add(500);  // the first frame uploads the scene
  for (int i = 1; i <= 100; ++i) log.Add(i);
  const FrameTimeLog::Summary s = log.Summarize();
  EXPECT_EQ(s.Frames, 100u);
  // Nearest rank picks a measured value: the 50th of the 100 sorted times, not the mean of 50 and
  // 51.
  EXPECT_EQ(s.Median, 50);
  EXPECT_EQ(s.P99, 99) << "99 of the 100 frames took no longer";
  EXPECT_EQ(s.Worst, 100);
  EXPECT_EQ(log.Describe(), "Frame times over 100 frames (the first left out): median 50.00 ms, p99 99.00 ms, worst 100.00 ms");
}

TEST(FrameTimeLogTest, ShortRunsGiveZerosOrTheirOnlyFrame) {
  FrameTimeLog none;
  EXPECT_EQ(none.Summarize().Frames, 0u);
  // The same log is filled step by step: 40 is the first frame and does not count, so 7 is then
  // the only value for both ranks.
  none.Add(40);
  EXPECT_EQ(none.Summarize().Frames, 0u) << "only the first frame";
  none.Add(7);
  const FrameTimeLog::Summary s = none.Summarize();
  EXPECT_EQ(s.Median, 7);
  EXPECT_EQ(s.P99, 7);
}

TEST(FrameTimeLogTest, TheFileHoldsEveryFrameAndAnUnwritablePathIsNamed) {
  TempDirectory folder;
  FrameTimeLog log;
  for (double ms : {31.25, 8.5, 9.125}) log.Add(ms);
  const std::string path = (folder.Path() / "times.txt").string();
  ASSERT_TRUE(log.Write(path));
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Times are written in the order added, with three decimals, and 31.25 is there although it was
  // the first frame.
  EXPECT_EQ(text, "31.250\n8.500\n9.125\n");

  LogCapture capture;
  // The parent folder does not exist, so the file cannot be opened.
  const std::string bad = (folder.Path() / "no-such-folder" / "times.txt").string();
  EXPECT_FALSE(log.Write(bad));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Frame times " + bad + ": cannot write the file"));
}

}  // namespace
}  // namespace crash
