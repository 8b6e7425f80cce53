// Rides of the real binary under the autopilot: `crashline --headless --start LEVEL:VEHICLE
// --autopilot --seed 1 --log -` starts the level from the menu, rides it through the keys a
// player uses, reaches the end point within three minutes of game time and ends the run by
// itself, for every level on every vehicle.
// And an input script switching the autopilot off stops the ride.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "support/CommandRun.h"

namespace {

namespace fs = std::filesystem;

using crash::test::CommandRun;
using crash::test::RunCommand;

/// A headless run with `arguments`, saving into a fresh folder of its own.
CommandRun Crashline(const std::string& name, const std::string& arguments) {
  const fs::path save = fs::temp_directory_path() / ("crashline_ride_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(save);
  const std::string command = std::string(CRASHLINE_BINARY) + " --headless --seed 1 --log - --save-dir '" + save.string() +
                              "' " + arguments + " 2>&1";
  CommandRun run = RunCommand(command);
  fs::remove_all(save);
  return run;
}

/// The game seconds the log says the ride took to the end point, or a negative number.
double RideSeconds(const std::string& log) {
  std::smatch m;
  static const std::regex line("Autopilot: reached the end point after ([0-9.]+) s of game time");
  return std::regex_search(log, m, line) ? std::stod(m[1]) : -1;
}

/// A level and a vehicle.
struct Ride {
  int Level;
  const char* Vehicle;
};

void PrintTo(const Ride& ride, std::ostream* out) { *out << ride.Level << ":" << ride.Vehicle; }

class AutopilotRide : public ::testing::TestWithParam<Ride> {};

TEST_P(AutopilotRide, ReachesTheEndPointWithinThreeMinutesWithoutAHit) {
  const auto [level, vehicle] = GetParam();
  const std::string start = std::to_string(level) + ":" + vehicle;
  const CommandRun run = Crashline(std::to_string(level) + vehicle, "--start " + start + " --autopilot");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("INFO --start: level " + std::to_string(level) + " with the " + vehicle), std::string::npos)
      << run.Output;
  EXPECT_NE(run.Output.find("INFO 终点"), std::string::npos) << run.Output;
  const double seconds = RideSeconds(run.Output);
  EXPECT_GT(seconds, 0) << run.Output;
  EXPECT_LT(seconds, 180) << run.Output;
  EXPECT_EQ(run.Output.find("Autopilot: hit at"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("ERROR"), std::string::npos) << run.Output;
  // The run ends by itself a little after the end point, not at its frame limit.
  EXPECT_EQ(run.Output.find("exiting after 18000 frames"), std::string::npos) << run.Output;
}

std::vector<Ride> EveryLevelOnEveryVehicle() {
  std::vector<Ride> rides;
  for (int level = 1; level <= 8; ++level)
    for (const char* vehicle : {"Bike", "Car", "FlyChair", "MotorBike"}) rides.push_back({level, vehicle});
  return rides;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotRide, ::testing::ValuesIn(EveryLevelOnEveryVehicle()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.Level) + info.param.Vehicle; });

TEST(AutopilotSwitch, AScriptSwitchingItOffStopsTheRide) {
  const fs::path script = fs::temp_directory_path() / ("crashline_ride_" + std::to_string(::getpid()) + "_off.txt");
  std::ofstream(script) << "8 autopilot off\n";
  const CommandRun run = Crashline("off", "--start 1:Bike --autopilot --script '" + script.string() + "' --seconds 40");
  fs::remove(script);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("autopilot off"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("INFO 终点"), std::string::npos) << "the bicycle, left alone, does not reach the end\n" << run.Output;
  EXPECT_NE(run.Output.find("exiting after 2400 frames"), std::string::npos) << run.Output;
}

TEST(RideStart, ALevelThatDoesNotExistStartsNothing) {
  const CommandRun run = Crashline("nolevel", "--start 9:Bike --seconds 8");
  EXPECT_EQ(run.ExitCode, 2) << run.Output;
  EXPECT_NE(run.Output.find("--start wants LEVEL:VEHICLE with a level number from 1 to 8, got '9:Bike'"), std::string::npos)
      << run.Output;
  EXPECT_EQ(run.Output.find("SurvivalGame:"), std::string::npos) << run.Output;
}

}  // namespace
