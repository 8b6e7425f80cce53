// The motorbike's lean in the air through the real binary: on level 1 the autopilot rides to the
// first jump and lets go as the wheels leave the ground; leaning back all the way lands on the
// tail, which is a crash (the rider is thrown and the lose form's time is kept), while keeping
// off the keys lands it level and the ride goes on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/CommandRun.h"

namespace crash::test {
namespace {

namespace fs = std::filesystem;

struct AirCase {
  const char* Name;
  const char* InTheAir;  // script lines from the take-off on, to the quit
  const char* Expected;  // a log line the landing leaves
  bool Crashes;
};

void PrintTo(const AirCase& c, std::ostream* os) { *os << c.Name; }

class AirLean : public ::testing::TestWithParam<AirCase> {};

TEST_P(AirLean, TheLandingFollowsTheLeanInTheAir) {
  const AirCase& c = GetParam();
  const fs::path folder = fs::temp_directory_path() / ("crashline_airlean_" + std::to_string(::getpid()) + "_" +
                                                       std::to_string(c.Crashes));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "script.txt") << "after \"Autopilot: the ride begins\" +0.5 autopilot on\n"
                                       << "after \"MotorBike: in the air\" +0 autopilot off\n"
                                       << c.InTheAir;
  const CommandRun run = RunCommand(std::string(CRASHLINE_BINARY) + " --headless --seed 1 --seconds 60 --start 1:MotorBike" +
                                    " --save-dir '" + (folder / "save").string() + "' --log - --script '" +
                                    (folder / "script.txt").string() + "' 2>&1");
  fs::remove_all(folder);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find(c.Expected), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("存储时间为：") != std::string::npos, c.Crashes) << "the lose form's time";
}

INSTANTIATE_TEST_SUITE_P(
    Level1, AirLean,
    ::testing::Values(AirCase{"leaning back all the way", "+0 key down S\nafter \"存储时间为：\" +0.5 quit\n",
                                              "MotorBike: a bad landing", true},
                      AirCase{"off the keys", "+6 quit\n", "MotorBike: landed", false}));

}  // namespace
}  // namespace crash::test
