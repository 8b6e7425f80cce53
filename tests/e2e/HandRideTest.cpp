// Level 1 ridden by hand through the real binary: an input script of keys alone (no autopilot)
// takes the motorbike over the terrace drop, the seesaw and the jump to the end point. The gaps
// have nothing under them but the fall zone, so a ride that reaches the end without a fall or a
// hit has cleared every jump and landed it on the road.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/CommandRun.h"

namespace {

namespace fs = std::filesystem;
using crash::test::CommandRun;
using crash::test::RunCommand;

bool Has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

TEST(HandRide, Level1IsWonOnTheMotorbikeWithKeysAloneOverEveryJump) {
  const fs::path dir = fs::temp_directory_path() / ("crashline_hand_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string command = std::string(CRASHLINE_BINARY) + " --headless --seed 1 --seconds 120 --log - --save-dir '" +
                              (dir / "save").string() + "' --script '" + CRASHLINE_E2E_SCRIPTS + "/hand_ride_level1.txt' 2>&1";
  const CommandRun run = RunCommand(command);
  fs::remove_all(dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  std::size_t at = 0;
  for (const std::string line : {"摩托车操控UI", "存储复活点为1", "存储复活点为2", "存储复活点为3", "终点", "WinForm:", "Menu流程"}) {
    at = run.Output.find(line, at);
    ASSERT_NE(at, std::string::npos) << "in order: " << line << "\n" << run.Output;
  }
  EXPECT_FALSE(Has(run.Output, "autopilot on")) << "keys alone";
  EXPECT_FALSE(Has(run.Output, "FallZone:")) << "every gap cleared\n" << run.Output;
  EXPECT_FALSE(Has(run.Output, "Bullet命中")) << run.Output;
  EXPECT_FALSE(Has(run.Output, "ERROR")) << run.Output;
}

}  // namespace
