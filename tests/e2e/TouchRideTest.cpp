// Touch-only play of the real binary: an input script with "touch on" taps through the menu, the
// level list and the vehicle list (watching the unlock video of a locked vehicle) with fingers
// on the screen, then "autopilot touch" rides level 1 with one finger on the vehicle's stick and
// another on its buttons (the chair's fly and land buttons, the car's speed-up), pausing and
// going on through the pause form's buttons, to the win form, whose button leads back to the
// menu. No key is pressed in the whole run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "support/CommandRun.h"

namespace {

namespace fs = std::filesystem;

struct Vehicle {
  const char* Name;
  const char* PanelLine;  // the in-game form's log line for its controls
  bool Locked;
};

void PrintTo(const Vehicle& v, std::ostream* out) { *out << v.Name; }

std::string Script(const Vehicle& v) {
  std::string s = "0 touch on\n"
                  "after \"最远关卡1\" +0.5 press MenuForm.OnCommonButtonClick\n"
                  "+0.5 press LevelItem 1\n";
  const std::string name = v.Name;
  if (v.Locked)
    s += "+0.5 video watch\n+0 press VehicleItem " + name + "\nafter \"发放名为" + name + "的奖励\" +0.5 press VehicleItem " + name + "\n";
  else
    s += "+0.5 press VehicleItem " + name + "\n";
  s += std::string("after \"") + v.PanelLine + "\" +1 autopilot touch\n" +
       "+4 press GameForm.Pause\n"
       "+1 press PauseForm.OnContinueClick\n"
       "after \"WinForm:\" +1 press WinForm.OnBackButtonClick\n"
       "after \"Menu流程\" +1 quit\n";
  return s;
}

using crash::test::CommandRun;
using crash::test::RunCommand;

CommandRun Crashline(const Vehicle& v) {
  const fs::path dir = fs::temp_directory_path() / ("crashline_touch_" + std::to_string(::getpid()) + "_" + v.Name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "touch.txt";
  std::ofstream(script) << Script(v);
  const std::string command = std::string(CRASHLINE_BINARY) + " --headless --seed 1 --seconds 240 --log - --save-dir '" +
                              (dir / "save").string() + "' --script '" + script.string() + "' 2>&1";
  CommandRun run = RunCommand(command);
  fs::remove_all(dir);
  return run;
}

bool Has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

class TouchRide : public ::testing::TestWithParam<Vehicle> {};

TEST_P(TouchRide, Level1IsWonWithFingersAlone) {
  const Vehicle v = GetParam();
  const CommandRun run = Crashline(v);
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  // Each form's button tapped, and what the tap led to.
  for (const std::string line :
       {"touch on: fingers on the screen", "/MenuForm/SurvivalButton", "/SelectLevelForm/Content/LevelItem",
        "/SelectVehicleForm/Content/VehicleItem", v.PanelLine, "autopilot touch", "/GameForm(Clone)/PauseButton",
        "/PauseForm/Panel/ContinueButton", "Autopilot: reached the end point", "WinForm:", "/WinForm/Panel/BackButton",
        "Menu流程", ": quit"})
    EXPECT_TRUE(Has(run.Output, line)) << line << "\n" << run.Output;
  EXPECT_FALSE(Has(run.Output, ": press ")) << "a press went through the mouse\n" << run.Output;
  EXPECT_FALSE(Has(run.Output, "Autopilot: hit at")) << run.Output;
  EXPECT_FALSE(Has(run.Output, "WARN")) << run.Output;
  EXPECT_FALSE(Has(run.Output, "ERROR")) << run.Output;
  if (v.Locked) EXPECT_TRUE(Has(run.Output, std::string("发放名为") + v.Name + "的奖励")) << run.Output;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, TouchRide,
                         ::testing::Values(Vehicle{"Bike", "自行车操控UI", true}, Vehicle{"Car", "汽车操控UI", true},
                                           Vehicle{"FlyChair", "飞椅操控UI", true},
                                           Vehicle{"MotorBike", "摩托车操控UI", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
