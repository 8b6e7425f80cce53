// Medals through the real binary: a first win of level 1 on the motorbike (the menu, the level
// list, the vehicle list, the autopilot) shows the medal its time earns and "新纪录" on the win
// form and keeps the medal in the save; a save whose medal is damaged opens the level list with a
// warning naming the key, and the damaged value does not stop the game.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/TestFiles.h"
#include "support/CommandRun.h"

namespace crash::test {
namespace {

namespace fs = std::filesystem;


class Medals : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("crashline_medals_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "save");
  }
  void TearDown() override { fs::remove_all(root); }

  /// Runs `script` headless on the save; returns the log.
  std::string Play(const std::string& script) {
    std::ofstream(root / "script.txt") << script;
    const CommandRun run = RunCommand(std::string(CRASHLINE_BINARY) + " --headless --seed 1 --seconds 120 --save-dir '" +
                                      (root / "save").string() + "' --log - --script '" +
                                      (root / "script.txt").string() + "' 2>&1");
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    return run.Output;
  }
  std::string Settings() const { return ReadText(root / "save" / "settings.json"); }

  fs::path root;
};

constexpr const char* kWinLevelOne =
    "after \"最远关卡1\" +0.5 press MenuForm.OnCommonButtonClick\n"
    "+0.5 press LevelItem 1\n"
    "+0.5 press VehicleItem MotorBike\n"
    "after \"摩托车操控UI\" +1 autopilot on\n"
    "after \"WinForm: medal\" +0.5 quit\n";

TEST_F(Medals, AFirstWinShowsItsMedalAndANewRecordAndTheSaveKeepsTheMedal) {
  const std::string log = Play(kWinLevelOne);
  ASSERT_NE(log.find("Autopilot: reached the end point"), std::string::npos) << log;
  std::smatch medal;
  ASSERT_TRUE(std::regex_search(log, medal, std::regex("WinForm: medal (Gold|Silver|Bronze), 新纪录"))) << log;
  const int stored = medal[1] == "Gold" ? 3 : medal[1] == "Silver" ? 2 : 1;
  EXPECT_NE(Settings().find("\"Data.BestMedal0\": " + std::to_string(stored)), std::string::npos) << Settings();
  EXPECT_NE(Settings().find("\"Data.HeighScoreKey0\""), std::string::npos) << "the best time beside it";
}

TEST_F(Medals, ADamagedMedalInTheSaveIsNamedAndTheLevelListStillOpens) {
  std::ofstream(root / "save" / "settings.json") << R"({"NewestLevel": 2, "Data.BestMedal1": 9, "Data.HeighScoreKey0": 31.5})";
  const std::string log = Play("after \"最远关卡2\" +0.5 press MenuForm.OnCommonButtonClick\n"
                               "+0.5 press LevelItem 2\n"
                               "+0.5 press VehicleItem MotorBike\n"
                               "after \"摩托车操控UI\" +0.5 quit\n");
  EXPECT_NE(log.find("Settings: Data.BestMedal1 holds 9, not a medal (0 to 3); read as none"), std::string::npos) << log;
  EXPECT_NE(log.find("摩托车操控UI"), std::string::npos) << "level 2 was chosen and started";
  EXPECT_NE(Settings().find("\"Data.BestMedal1\": 9"), std::string::npos) << "nothing saved is lost by reading it";
}

}  // namespace
}  // namespace crash::test
