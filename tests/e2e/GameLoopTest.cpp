// The loop a player lives in, through the real binary: input scripts (tests/e2e/scripts) press
// the forms' buttons and list entries and hold keys through the real input layer, headless, and
// the log and the save folder tell what happened. Advertisements fail at once (--native-video
// fail), so no overlay lies over the forms; a script answers the one video it wants watched.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  int ExitCode = -1;
  std::string Log;
  std::string Settings;  // the settings file after the run

  bool Has(const std::string& text) const { return Log.find(text) != std::string::npos; }
  /// Where `text` first appears at or after `from`; npos when it does not.
  std::size_t Find(const std::string& text, std::size_t from = 0) const { return Log.find(text, from); }
  /// Whether the texts appear in this order.
  bool InOrder(const std::vector<std::string>& texts) const {
    std::size_t at = 0;
    for (const std::string& text : texts) {
      at = Log.find(text, at);
      if (at == std::string::npos) return false;
      at += text.size();
    }
    return true;
  }
  /// The number that follows the first `prefix` at or after `from`.
  double NumberAfter(const std::string& prefix, std::size_t from = 0) const {
    const std::size_t at = Log.find(prefix, from);
    return at == std::string::npos ? NAN : std::atof(Log.c_str() + at + prefix.size());
  }
};

/// One "Frame N: G s" line of a headless run: where it stands in the log, and the game time.
struct Summary {
  std::size_t At;
  int Frame;
  double GameTime;
};

std::vector<Summary> Summaries(const ScriptRun& run) {
  std::vector<Summary> out;
  static const std::regex line(R"(INFO Frame (\d+): ([0-9.]+) s,)");
  for (auto it = std::sregex_iterator(run.Log.begin(), run.Log.end(), line); it != std::sregex_iterator(); ++it)
    out.push_back({static_cast<std::size_t>(it->position()), std::stoi((*it)[1]), std::stod((*it)[2])});
  return out;
}

/// Game seconds per second of frames between the two summaries that follow `from` in the log.
double GameSpeedAfter(const ScriptRun& run, std::size_t from) {
  const std::vector<Summary> all = Summaries(run);
  for (std::size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i].At > from) return (all[i + 1].GameTime - all[i].GameTime) / ((all[i + 1].Frame - all[i].Frame) / 60.0);
  return NAN;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// "HH:MM:SS" of whole seconds, as the clock shows them.
std::string ClockText(double seconds) {
  const long whole = static_cast<long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

class GameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    save = fs::temp_directory_path() / ("crashline_loop_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(save);
    fs::create_directories(save);
  }
  void TearDown() override { fs::remove_all(save); }

  /// Plays tests/e2e/scripts/<script>.txt headless over a save holding `settings` (none: fresh).
  ScriptRun Play(const std::string& script, const std::string& settings = "", int seconds = 240, int seed = 3) {
    if (!settings.empty()) std::ofstream(save / "settings.json") << settings;
    const fs::path log = save / "run.log";
    const std::string command = std::string(CRASHLINE_BINARY) + " --headless --native-video fail --seed " +
                                std::to_string(seed) + " --seconds " + std::to_string(seconds) + " --save-dir '" +
                                save.string() + "' --log '" + log.string() + "' --script '" +
                                (fs::path(CRASHLINE_E2E_SCRIPTS) / (script + ".txt")).string() + "' > /dev/null 2>&1";
    ScriptRun run;
    const int status = std::system(command.c_str());
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Log = ReadText(log);
    run.Settings = ReadText(save / "settings.json");
    return run;
  }

  fs::path save;
};

TEST_F(GameLoop, AFirstWinOnLevelOneWithTheMotorbikeRecordsTheTimeAndUnlocksLevelTwo) {
  const ScriptRun run = Play("survival_motorbike_win");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_TRUE(run.InOrder({"SurvivalGame:生成摩托车成功", "当前的关卡为：1", "摩托车操控UI", "终点", "本关为：1", "本关用时：",
                           "WinForm: ", "Menu流程"}))
      << run.Log;
  const double seconds = run.NumberAfter("本关用时：");
  ASSERT_GT(seconds, 0) << run.Log;
  EXPECT_TRUE(run.Has("WinForm: " + ClockText(seconds))) << "the win form shows the run's clock";
  EXPECT_NE(run.Settings.find("\"Data.HeighScoreKey0\""), std::string::npos) << run.Settings;
  EXPECT_NE(run.Settings.find("\"NewestLevel\": 2"), std::string::npos) << run.Settings;
}

TEST_F(GameLoop, TheLockedBicycleIsUnlockedByItsVideoThenChosenAndRidden) {
  const ScriptRun run = Play("bike_unlock");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_TRUE(run.InOrder({"视频播放完毕,发放名为Bike的奖励.", "Bike", "SurvivalGame:生成自行车成功", "自行车操控UI",
                           "存储复活点为1"}))
      << run.Log;
  EXPECT_NE(run.Settings.find("\"Bike\": true"), std::string::npos) << run.Settings;
}

TEST_F(GameLoop, PauseStopsTheGameContinueGoesOnAndRestartReplaysTheLevel) {
  const ScriptRun run = Play("pause");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  const std::size_t paused = run.Find("key Escape tapped");
  ASSERT_NE(paused, std::string::npos) << run.Log;
  EXPECT_EQ(GameSpeedAfter(run, paused), 0.0) << "Esc stops the game";
  const std::size_t continued = run.Find("PauseForm/Panel/ContinueButton", paused);
  ASSERT_NE(continued, std::string::npos) << run.Log;
  EXPECT_NEAR(GameSpeedAfter(run, continued), 1.0, 0.02) << "continue sets the time scale back to 1";
  const std::size_t pausedAgain = run.Find("GameForm(Clone)/PauseButton", continued);
  ASSERT_NE(pausedAgain, std::string::npos) << run.Log;
  EXPECT_EQ(GameSpeedAfter(run, pausedAgain), 0.0);
  const std::size_t restart = run.Find("PauseForm/Panel/RestartButton", pausedAgain);
  ASSERT_NE(restart, std::string::npos) << run.Log;
  const std::size_t replay = run.Find("重新开始游戏", restart);
  EXPECT_NE(replay, std::string::npos) << "the level starts again: " << run.Log;
  EXPECT_NE(run.Find("当前的关卡为：1", restart), std::string::npos);
  EXPECT_NEAR(GameSpeedAfter(run, replay), 1.0, 0.02) << "the restarted ride runs";
}

TEST_F(GameLoop, AMineHitSlowsTheGameAndAWatchedReviveResumesAtTheLastCheckPointWithTheClock) {
  const ScriptRun run = Play("mine_revive", R"({"NewestLevel": 6})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  const std::size_t passed = run.Find("存储复活点为1");
  const std::size_t hit = run.Find("地雷失败", passed);
  ASSERT_NE(hit, std::string::npos) << run.Log;
  EXPECT_NEAR(GameSpeedAfter(run, hit), 0.2, 0.01) << "slow motion after the hit";
  const std::size_t lost = run.Find("存储时间为：", hit);
  ASSERT_NE(lost, std::string::npos) << run.Log;
  const std::size_t end = run.Log.find('\n', lost);
  const std::string kept = run.Log.substr(lost + std::string("存储时间为：").size(), end - lost - std::string("存储时间为：").size());
  EXPECT_TRUE(run.InOrder({"存储时间为：", "UI Group - Popup/LoseForm/Panel/ReviveButton", "视频播放完毕,发放名为Revive的奖励.",
                           "事件复活为：True", "GameForm:MotorBike", "当前时间为：" + kept, "复活游戏", "获取到复活点1",
                           "复活后的下一个点为：2"}))
      << "revived at check point 1, check point 2 next, the clock at " << kept << ": " << run.Log;
}

TEST_F(GameLoop, AFailedReviveVideoShowsTheNoticeOverTheLoseFormThenRestartRidesFromTheStart) {
  const ScriptRun run = Play("revive_fail", R"({"NewestLevel": 6})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  const std::size_t lost = run.Find("存储时间为：");
  ASSERT_NE(lost, std::string::npos) << run.Log;
  EXPECT_TRUE(run.InOrder({"存储时间为：", "LoseForm/Panel/ReviveButton", "OnRewardedVideoAdFail",
                           "UI Group - Top/AdFailForm/Panel/OkButton", "UI Group - Popup/LoseForm/Panel/RestartButton",
                           "GameForm:MotorBike", "重新开始游戏"}))
      << run.Log;
  EXPECT_EQ(run.Find("复活游戏", lost), std::string::npos) << "a restart, not a revive";
  EXPECT_EQ(run.Find("当前时间为：", lost), std::string::npos) << "the restarted clock starts at 0";
}

TEST_F(GameLoop, ContinuingAfterTheLastLevelReturnsToTheMenuAndTheChallengeStartsARandomLevel) {
  const ScriptRun run = Play("level8_then_challenge", R"({"NewestLevel": 8})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  const std::size_t won = run.Find("本关为：8");
  ASSERT_NE(won, std::string::npos) << run.Log;
  EXPECT_TRUE(run.InOrder({"本关为：8", "WinForm/Panel/ContinueButton", "Menu流程", "MenuForm/ChallengeButton",
                           "SurvivalGame:生成摩托车成功", "当前的关卡为："}))
      << run.Log;
  const double level = run.NumberAfter("当前的关卡为：", run.Find("MenuForm/ChallengeButton", won));
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 7);
}

TEST_F(GameLoop, ASurvivalGameAfterABackedOutChallengePlaysTheChosenLevel) {
  const ScriptRun run = Play("challenge_backout", R"({"NewestLevel": 8})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_TRUE(run.InOrder({"MenuForm/ChallengeButton", "SelectVehicleForm/Header/Back", "MenuForm/SurvivalButton",
                           "SelectLevelForm/Content/LevelItem", "SurvivalGame:生成摩托车成功", "当前的关卡为：8"}))
      << run.Log;
}

}  // namespace
