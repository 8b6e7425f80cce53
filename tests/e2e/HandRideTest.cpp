// Level 1 ridden by hand through the real binary: an input script of keys alone (no autopilot)
// clears the level's two jumps, lands them, and wins. The key timings hang on the ride's start
// and the third check point, so a course change between them asks for new timings.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "CommandRun.h"

namespace crash::test {
namespace {

namespace fs = std::filesystem;

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(HandRide, TheKeysAloneClearLevelOnesJumpsAndWin) {
  const fs::path save = fs::temp_directory_path() / ("crashline_handride_" + std::to_string(::getpid()));
  fs::remove_all(save);
  const CommandRun run = RunCommand(std::string(CRASHLINE_BINARY) + " --headless --seed 1 --seconds 60 --start 1:MotorBike" +
                                    " --save-dir '" + save.string() + "' --log - --script '" +
                                    (fs::path(CRASHLINE_E2E_SCRIPTS) / "hand_ride_level1.txt").string() + "' 2>&1");
  fs::remove_all(save);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_EQ(CountOf(run.Output, "MotorBike: in the air"), 2) << run.Output;
  EXPECT_EQ(CountOf(run.Output, "MotorBike: landed"), 2) << run.Output;
  EXPECT_EQ(CountOf(run.Output, "Bullet命中Player") + CountOf(run.Output, "GearSlicer:"), 0) << "no hazard hit";
  EXPECT_NE(run.Output.find("WinForm: medal"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("autopilot on"), std::string::npos) << "the keys alone";
}

}  // namespace
}  // namespace crash::test
