// The real binary played on a gamepad made with SDL's virtual joysticks, through the game's own
// gamepad layer and key map: the autopilot's pad hands (triggers, left stick, A, Back, the right
// shoulder) ride level 1 to the end point on every vehicle; and a whole run from the menu, no key
// or pointer touched, goes by the d-pad and A into level 1, pauses on Start, goes on with B, wins,
// and its recording replays to the same end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>

#include "support/CommandRun.h"

namespace {

namespace fs = std::filesystem;

using crash::test::CommandRun;
using crash::test::RunCommand;

struct PadRun {
  CommandRun Run;
  fs::path Save;
};

PadRun Crashline(const std::string& name, const std::string& arguments) {
  const fs::path save = fs::temp_directory_path() / ("crashline_pad_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(save);
  const std::string command = std::string(CRASHLINE_BINARY) + " --headless --seed 1 --log - --save-dir '" + save.string() +
                              "' " + arguments + " 2>&1";
  return {RunCommand(command), save};
}

/// The game seconds that passed between the first log lines containing `from` and `to`, from
/// the headless run's "Frame N: T s" lines around them.
double GameSecondsPerSecondBetween(const std::string& log, const std::string& from, const std::string& to) {
  const std::size_t start = log.find(from), end = log.find(to, start);
  if (start == std::string::npos || end == std::string::npos) return -1;
  static const std::regex summary("Frame ([0-9]+): ([0-9.]+) s");
  const std::string between = log.substr(start, end - start);
  std::smatch first, last;
  std::string::const_iterator it = between.begin();
  bool any = false;
  for (std::smatch m; std::regex_search(it, between.end(), m, summary); it = m.suffix().first) {
    if (!any) first = m;
    last = m;
    any = true;
  }
  if (!any || first[1] == last[1]) return -1;
  return (std::stod(last[2]) - std::stod(first[2])) / ((std::stod(last[1]) - std::stod(first[1])) / 60.0);
}

class PadRide : public ::testing::TestWithParam<const char*> {};

TEST_P(PadRide, TheAutopilotsPadRidesLevel1ToTheEndPoint) {
  const std::string vehicle = GetParam();
  const fs::path script = fs::temp_directory_path() / ("crashline_pad_" + std::to_string(::getpid()) + vehicle + ".txt");
  std::ofstream(script) << "0 autopilot pad\n";
  const PadRun pad = Crashline(vehicle, "--start 1:" + vehicle + " --autopilot --script '" + script.string() + "'");
  fs::remove(script);
  fs::remove_all(pad.Save);
  const std::string& log = pad.Run.Output;
  EXPECT_EQ(pad.Run.ExitCode, 0) << log;
  EXPECT_NE(log.find("autopilot pad"), std::string::npos) << log;
  EXPECT_NE(log.find("INFO Gamepad connected: Crashline virtual pad"), std::string::npos) << log;
  EXPECT_NE(log.find("INFO 终点"), std::string::npos) << log;
  EXPECT_NE(log.find("Autopilot: reached the end point"), std::string::npos) << log;
  EXPECT_EQ(log.find("Autopilot: hit at"), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, PadRide, ::testing::Values("Bike", "Car", "FlyChair", "MotorBike"),
                         [](const auto& info) { return std::string(info.param); });

TEST(PadPlay, FromTheMenuIntoLevel1ByTheDPadThroughAPauseToTheWinAndItsReplay) {
  const PadRun pad = Crashline("menu", "--seconds 120 --script '" + std::string(CRASHLINE_E2E_SCRIPTS) + "/pad_menu_to_win.txt'");
  const std::string& log = pad.Run.Output;
  EXPECT_EQ(pad.Run.ExitCode, 0) << log;
  std::size_t at = 0;
  for (const char* line : {"pad DPadDown tapped", "Gamepad connected", "pad A tapped", "pad DPadLeft tapped",
                           "GameForm:MotorBike", "autopilot pad", "pad Start tapped", "pad B tapped", "INFO 终点",
                           "WinForm:"}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << log;
  }
  EXPECT_LT(GameSecondsPerSecondBetween(log, "pad Start tapped", "pad B tapped"), 0.5) << "Start pauses the ride\n" << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;

  const fs::path ride = pad.Save / "Replays" / "level1-last.ride";
  const CommandRun replay = RunCommand(std::string(CRASHLINE_BINARY) + " --headless --log - --replay '" + ride.string() + "' 2>&1");
  fs::remove_all(pad.Save);
  EXPECT_EQ(replay.ExitCode, 0) << replay.Output;
  EXPECT_NE(replay.Output.find("Replay: level 1 won"), std::string::npos) << replay.Output;
  EXPECT_NE(replay.Output.find("the same as recorded"), std::string::npos) << replay.Output;
}

}  // namespace
