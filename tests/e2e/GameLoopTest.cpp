// The loop a player lives in, through the real binary: input scripts (tests/e2e/scripts) press
// the forms' buttons and list entries and hold keys through the real input layer, headless, and
// the log and the save folder tell what happened. The native layer answers as it does for a
// player (rewarded videos play for 3 s; the other advertisements are answered at once); a
// script sets the answer of a video it wants skipped or failed.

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

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Plays scripted games and judges them by the text they leave behind. The fixture gives each test
// an empty save folder; Play puts optional settings there, waits for the binary to end and returns
// its exit code, log and settings as one ScriptRun. Positions in the log serve as moments in time:
// a test finds one event, then searches from there for what must follow it. Game speed is worked
// out from the frame summaries logged after such a position, which is how pauses, slow motion and
// overlays are measured.
struct ScriptRun {
  // Stays -1 when the process did not end by a normal exit.
  int ExitCode = -1;
  std::string Log;
  std::string Settings;  // the settings file after the run

  bool Has(const std::string& text) const { return Log.find(text) != std::string::npos; }
  /// Where `text` first appears at or after `from`; npos when it does not.
  std::size_t Find(const std::string& text, std::size_t from = 0) const { return Log.find(text, from); }
  /// Whether the texts appear in this order.
  bool InOrder(const std::vector<std::string>& texts) const {
    // Moves past each match, so a text listed twice must appear twice in the log. Other lines may
    // stand between the matches.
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
    // A missing prefix gives NAN, for which every ordering comparison is false, so the tests'
    // checks fail instead of passing on a made-up number. atof stops at the first character that
    // is not part of a number: "exiting after 120 frames" gives 120.
    const std::size_t at = Log.find(prefix, from);
    return at == std::string::npos ? NAN : std::atof(Log.c_str() + at + prefix.size());
  }
};

/// One "Frame N: G s" line of a headless run: where it stands in the log, and the game time.
struct Summary {
  // An offset into the log text, comparable with the positions that ScriptRun::Find returns.
  std::size_t At;
  int Frame;
  // Seconds of game time, which stand still in a pause and run slowly in slow motion while Frame
  // keeps counting.
  double GameTime;
};

// Collects the summaries in log order, so neighbours in the result are neighbours in time.
std::vector<Summary> Summaries(const ScriptRun& run) {
  std::vector<Summary> out;
  // Static, so the pattern is compiled once and not on each call.
  static const std::regex line(R"(INFO Frame (\d+): ([0-9.]+) s,)");
  // The iterator points into run.Log, which must not change during the loop. A default-made
  // iterator marks the end, and groups 1 and 2 are the frame number and the game time.
  for (auto it = std::sregex_iterator(run.Log.begin(), run.Log.end(), line); it != std::sregex_iterator(); ++it)
    out.push_back({static_cast<std::size_t>(it->position()), std::stoi((*it)[1]), std::stod((*it)[2])});
  return out;
}

/// Game seconds per second of frames between the two summaries that follow `from` in the log.
double GameSpeedAfter(const ScriptRun& run, std::size_t from) {
  // Takes the first summary after `from` and the one after it, so the part of a second in which
  // the event fell is left out. Frames 600 and 660 with game times 10.00 and 10.20 give 0.20 / (60
  // / 60) = 0.2. The event's effect must therefore last until the second of the two summaries.
  const std::vector<Summary> all = Summaries(run);
  for (std::size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i].At > from) return (all[i + 1].GameTime - all[i].GameTime) / ((all[i + 1].Frame - all[i].Frame) / 60.0);
  // Fewer than two summaries follow, or `from` was npos. NAN makes both the equality and the
  // tolerance checks fail.
  return NAN;
}

using crash::test::ReadText;

/// "HH:MM:SS" of whole seconds, as the clock shows them.
std::string ClockText(double seconds) {
  // Cuts off the fraction rather than rounding: 75.9 seconds show as 00:01:15.
  const long whole = static_cast<long>(seconds);
  char text[32];
  // 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds, so
  // "01:02:05".
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

/// Where the first `text` at or after `from` ends; npos when it does not appear.
std::size_t EndOf(const ScriptRun& run, const std::string& text, std::size_t from) {
  // npos is passed on as it is; adding the text's length to it would wrap round to a small,
  // valid-looking position.
  const std::size_t at = run.Find(text, from);
  return at == std::string::npos ? at : at + text.size();
}

/// The script's own warnings: a press that found nothing to press, or pressed something covered.
std::vector<std::string> ScriptWarnings(const ScriptRun& run) {
  // Returns the lines themselves and not a count, so a failed comparison with an empty list prints
  // the offending presses.
  std::vector<std::string> out;
  std::istringstream lines(run.Log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("WARNING Input script") != std::string::npos) out.push_back(line);
  return out;
}

// Owns the save folder of one test. GoogleTest makes a new fixture object for each test, so
// nothing carries over in memory, and SetUp clears the disk.
class GameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name and the process ID are both in the folder's name, so tests that run in
    // parallel do not write into each other's saves.
    save = fs::temp_directory_path() / ("crashline_loop_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(save);
    fs::create_directories(save);
  }
  // Runs after a failed assertion too, and the log goes with the folder; that is why the checks
  // print run.Log themselves.
  void TearDown() override { fs::remove_all(save); }

  /// Plays tests/e2e/scripts/<script>.txt headless over a save holding `settings` (none: fresh),
  /// on the game's assets or those in `assets`.
  ScriptRun Play(const std::string& script, const std::string& settings = "", const std::string& flags = "",
                 int seconds = 240, int seed = 3, const fs::path& assets = CRASHLINE_ASSETS_DIR) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // game starts. With empty settings nothing is written, and a file already in the folder would
    // stay in use.
    if (!settings.empty()) std::ofstream(save / "settings.json") << settings;
    const fs::path log = save / "run.log";
    // The paths are quoted for the shell, while `flags` goes in unquoted so that it can carry
    // several flags. The console output is dropped because the log has a file of its own.
    const std::string command = std::string(CRASHLINE_BINARY) + " --assets '" + assets.string() + "' --headless " +
                                flags + " --seed " +
                                std::to_string(seed) + " --seconds " + std::to_string(seconds) + " --save-dir '" +
                                save.string() + "' --log '" + log.string() + "' --script '" +
                                (fs::path(CRASHLINE_E2E_SCRIPTS) / (script + ".txt")).string() + "' > /dev/null 2>&1";
    ScriptRun run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. WEXITSTATUS is valid only after a
    // normal exit; the -1 used otherwise fails each test here, since all of them expect 0.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Both files are read after the process has ended, so they hold everything it wrote.
    run.Log = ReadText(log);
    run.Settings = ReadText(save / "settings.json");
    return run;
  }

  /// A copy of the game's assets in the save folder whose level 1 has a mine straight ahead of
  /// its start, before check point 1.
  fs::path AssetsWithAMineAheadOfLevelOne() {
    // Lies inside the save folder, so TearDown removes the copy too, and the game's own assets are
    // never edited.
    const fs::path assets = save / "assets";
    fs::copy(CRASHLINE_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path scene = assets / "GameMain/Scenes/Game.scene";
    std::string text = ReadText(scene);
    const std::string hazards = R"({"name": "Hazards", "children": [)";
    // The inner search finds level 1 first, so the outer one takes the first hazards group after
    // that name and not one of an earlier level.
    const std::size_t at = text.find(hazards, text.find(R"("name": "Level1")"));
    // A plain expectation, because GoogleTest's fatal assertions cannot be used in a function that
    // returns a value.
    EXPECT_NE(at, std::string::npos) << "level 1 has a hazards group";
    // The mine goes right after the opening bracket, as the first child. Its trailing comma joins
    // it to the child behind it, so the group must already hold at least one.
    text.insert(at + hazards.size(),
                R"({"template":"Levels/Mine.tmpl","name":"dilei ahead","node":{"position":[0.0,0.55,-12.0]}},)");
    std::ofstream(scene) << text;
    return assets;
  }

  // Set in SetUp. Holds settings.json, run.log and, for one test, the copied assets.
  fs::path save;
};

TEST_F(GameLoop, AFirstWinOnLevelOneWithTheMotorbikeRecordsTheTimeAndUnlocksLevelTwo) {
  const ScriptRun run = Play("survival_motorbike_win");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_TRUE(run.InOrder({"SurvivalGame:生成摩托车成功", "当前的关卡为：1", "摩托车操控UI", "终点", "本关为：1", "本关用时：",
                           "WinForm: ", "Menu流程"}))
      << run.Log;
  // The seconds are taken from the log because the ride's time is not fixed in the test; the form
  // is then checked against the same number. A logged 83.47 must show as 00:01:23.
  const double seconds = run.NumberAfter("本关用时：");
  ASSERT_GT(seconds, 0) << run.Log;
  EXPECT_TRUE(run.Has("WinForm: " + ClockText(seconds))) << "the win form shows the run's clock";
  EXPECT_NE(run.Settings.find("\"Data.HeighScoreKey0\""), std::string::npos) << run.Settings;
  // The save was empty before the run, so this value can only come from the win.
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

TEST_F(GameLoop, TheChairAndTheCarAreUnlockedByTheirVideosAndEachRidesLevelOneToTheEnd) {
  // Two rides to the end, each with an unlock before it, share one run, hence 400 seconds instead
  // of the default 240.
  const ScriptRun run = Play("chair_and_car_unlock", "", "", 400);
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  // The end point, the win form and the menu are listed twice, and InOrder never uses a match
  // twice, so both rides must finish.
  EXPECT_TRUE(run.InOrder({"视频播放完毕,发放名为FlyChair的奖励.", "SurvivalGame:生成飞行座椅成功", "飞椅操控UI", "终点",
                           "WinForm: ", "Menu流程", "视频播放完毕,发放名为Car的奖励.", "SurvivalGame:生成汽车成功",
                           "汽车操控UI", "终点", "WinForm: ", "Menu流程"}))
      << run.Log;
  EXPECT_NE(run.Settings.find("\"FlyChair\": true"), std::string::npos) << run.Settings;
  EXPECT_NE(run.Settings.find("\"Car\": true"), std::string::npos) << run.Settings;
  EXPECT_EQ(run.Settings.find("\"Setting.SoundVolume\": 0.5"), std::string::npos) << "the car's quieter ride is not stored";
}

TEST_F(GameLoop, TheMenusQuitDialogEndsTheGameItselfWithExitZeroAndTheSettingsSaved) {
  const ScriptRun run = Play("menu_quit");
  EXPECT_EQ(run.ExitCode, 0) << run.Log;
  // Escape opens the dialog and Cancel closes it without quitting; only the second dialog, opened
  // by the menu's button, is confirmed.
  EXPECT_TRUE(run.InOrder({"key Escape tapped", "DialogForm/Panel/Mode2/CancelButton", "MenuForm/QuitButton",
                           "DialogForm/Panel/Mode2/ConfirmButton", "BaseService: quit requested"}))
      << run.Log;
  // 1800 frames are 30 seconds, while the limit Play sets by default is 240 * 60 = 14400 frames. A
  // missing exit line gives NAN and fails as well.
  EXPECT_LT(run.NumberAfter("exiting after "), 60 * 30) << "the game ended itself, long before --seconds";
  EXPECT_NE(run.Settings.find("Setting.MusicVolume"), std::string::npos) << run.Settings;
}

TEST_F(GameLoop, ANewLanguageSubmittedInTheSettingsRestartsTheGameInItWithTheVolumeKept) {
  const ScriptRun run = Play("settings_language", R"({"Setting.Language": "ChineseSimplified"})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  // One log spans the restart, so both languages are found in it. The script's last line after the
  // second menu shows that the script went on in the restarted game.
  EXPECT_TRUE(run.InOrder({"current language is 'ChineseSimplified'", "SettingForm/Panel/Music/Slider",
                           "SettingForm/Panel/Language/English", "BaseService: restart requested",
                           "Restarting the game", "current language is 'English'", "Menu流程", "line 9: quit"}))
      << run.Log;
  EXPECT_NE(run.Settings.find(R"("Setting.Language": "English")"), std::string::npos) << run.Settings;
  EXPECT_NE(run.Settings.find(R"("Setting.MusicVolume": 0.3)"), std::string::npos) << run.Settings;
  EXPECT_EQ(run.Log.find("ERROR"), std::string::npos) << run.Log;
  EXPECT_FALSE(run.Has("string for the key")) << run.Log;
}

TEST_F(GameLoop, ARideInKoreanFindsEveryTextOfItsFormsInTheDictionary) {
  const ScriptRun run = Play("korean_ride", R"({"Setting.Language": "Korean"})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_TRUE(run.InOrder({"current language is 'Korean'", "SelectLevelForm/Content/LevelItem", "GameForm:MotorBike",
                           "PauseForm/Panel/ContinueButton", "终点", "line 9: quit"}))
      << run.Log;
  EXPECT_FALSE(run.Has("string for the key")) << run.Log;
  EXPECT_EQ(run.Log.find("ERROR"), std::string::npos) << run.Log;
}

TEST_F(GameLoop, PauseStopsTheGameContinueGoesOnAndRestartReplaysTheLevel) {
  const ScriptRun run = Play("pause");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  const std::size_t paused = run.Find("key Escape tapped");
  ASSERT_NE(paused, std::string::npos) << run.Log;
  // An exact comparison works here: in a pause both summaries print the same game time, so the
  // difference is exactly 0.
  EXPECT_EQ(GameSpeedAfter(run, paused), 0.0) << "Esc stops the game";
  const std::size_t continued = run.Find("PauseForm/Panel/ContinueButton", paused);
  ASSERT_NE(continued, std::string::npos) << run.Log;
  // The summaries print hundredths of a second, so a difference over one second can be slightly
  // off; 0.02 leaves room for that.
  EXPECT_NEAR(GameSpeedAfter(run, continued), 1.0, 0.02) << "continue sets the time scale back to 1";
  const std::size_t pausedAgain = run.Find("GameForm(Clone)/PauseButton", continued);
  // This pause comes from the button on the game form, the first one from Escape, so both ways are
  // covered.
  ASSERT_NE(pausedAgain, std::string::npos) << run.Log;
  EXPECT_EQ(GameSpeedAfter(run, pausedAgain), 0.0);
  const std::size_t restart = run.Find("PauseForm/Panel/RestartButton", pausedAgain);
  ASSERT_NE(restart, std::string::npos) << run.Log;
  const std::size_t replay = run.Find("重新开始游戏", restart);
  EXPECT_NE(replay, std::string::npos) << "the level starts again: " << run.Log;
  // Searched from the restart on, since the first ride has already logged the same line.
  EXPECT_NE(run.Find("当前的关卡为：1", restart), std::string::npos);
  EXPECT_NEAR(GameSpeedAfter(run, replay), 1.0, 0.02) << "the restarted ride runs";
}

TEST_F(GameLoop, AMineHitSlowsTheGameAndAWatchedReviveResumesAtTheLastCheckPointWithTheClock) {
  const ScriptRun run = Play("mine_revive", R"({"NewestLevel": 6})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  const std::size_t passed = run.Find("存储复活点为1");
  // If the check point was never passed, `passed` is npos, the search from there finds nothing and
  // the assertion below fails, so that case is covered too.
  const std::size_t hit = run.Find("地雷失败", passed);
  ASSERT_NE(hit, std::string::npos) << run.Log;
  EXPECT_NEAR(GameSpeedAfter(run, hit), 0.2, 0.01) << "slow motion after the hit";
  const std::size_t lost = run.Find("存储时间为：", hit);
  ASSERT_NE(lost, std::string::npos) << run.Log;
  // Cuts out the stored time as text, from the end of the prefix to the end of its line. The
  // restored clock must print the very same digits, which avoids comparing rounded numbers.
  const std::size_t end = run.Log.find('\n', lost);
  const std::string kept = run.Log.substr(lost + std::string("存储时间为：").size(), end - lost - std::string("存储时间为：").size());
  EXPECT_TRUE(run.InOrder({"存储时间为：", "UI Group - Popup/LoseForm/Panel/ReviveButton", "视频播放完毕,发放名为Revive的奖励.",
                           "事件复活为：True", "GameForm:MotorBike", "当前时间为：" + kept, "复活游戏", "获取到复活点1",
                           "复活后的下一个点为：2"}))
      << "revived at check point 1, check point 2 next, the clock at " << kept << ": " << run.Log;
}

TEST_F(GameLoop, ARevivePointLeftByAnotherLevelsRideIsForgottenWhenTheNextRideStarts) {
  // Level 8 is left for the menu with check point 4 stored. The added mine ends the level 1 ride
  // before it reaches a check point of its own, so the revive must fall back to point 0 with point
  // 1 next. The defaults 240 and 3 are spelled out only to reach the last parameter.
  const ScriptRun run = Play("stale_revive", R"({"NewestLevel": 8})", "", 240, 3, AssetsWithAMineAheadOfLevelOne());
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  EXPECT_TRUE(run.InOrder({"当前的关卡为：8", "存储复活点为4", "PauseForm/Panel/MenuButton", "Menu流程", "当前的关卡为：1",
                           "地雷失败", "视频播放完毕,发放名为Revive的奖励.", "复活游戏", "使用默认复活点0",
                           "复活后的下一个点为：1"}))
      << run.Log;
  // A point 4 carried over from level 8 would make 4 + 1 = 5 the next one.
  EXPECT_EQ(run.Find("复活后的下一个点为：5"), std::string::npos) << run.Log;
}

TEST_F(GameLoop, AFailedReviveVideoShowsTheNoticeOverTheLoseFormThenRestartRidesFromTheStart) {
  const ScriptRun run = Play("revive_fail", R"({"NewestLevel": 6})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  const std::size_t lost = run.Find("存储时间为：");
  ASSERT_NE(lost, std::string::npos) << run.Log;
  // The group names in the paths carry the layering: the notice is in the Top group, the lose form
  // in Popup. Restart can be pressed only after the notice has been confirmed.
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
  EXPECT_TRUE(run.InOrder({"本关为：8", "key Return tapped", "Menu流程", "MenuForm/ChallengeButton",
                           "SurvivalGame:生成摩托车成功", "当前的关卡为："}))
      << run.Log;
  // The search starts at the press of the challenge button, since the first such line in the log
  // belongs to the level 8 ride. If the press is missing, the result is NAN and both limits fail.
  const double level = run.NumberAfter("当前的关卡为：", run.Find("MenuForm/ChallengeButton", won));
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 7);
}

TEST_F(GameLoop, ASurvivalGameAfterABackedOutChallengePlaysTheChosenLevel) {
  const ScriptRun run = Play("challenge_backout", R"({"NewestLevel": 8})");
  ASSERT_EQ(run.ExitCode, 0) << run.Log;
  // The challenge test above accepts levels 1 to 7 only, so a level left over from the abandoned
  // challenge could not pass for the chosen 8.
  EXPECT_TRUE(run.InOrder({"MenuForm/ChallengeButton", "SelectVehicleForm/Header/Back", "MenuForm/SurvivalButton",
                           "SelectLevelForm/Content/LevelItem", "SurvivalGame:生成摩托车成功", "当前的关卡为：8"}))
      << run.Log;
}

/// A stretch of the log that must not hold `text`: from the end of the first `from` to the
/// first `to` after it.
struct Never {
  std::string From, Text, To;
};

/// One way a player goes through the game with the default native layer.
struct PlayerCase {
  const char* Script;
  // Written to settings.json before the run; an empty text means a fresh save.
  const char* Settings;
  const char* Flags;
  // Must not be empty when HeldFrom is set, because the search for the overlay starts at its first
  // entry.
  std::vector<std::string> InOrder;
  std::vector<Never> Nevers;
  /// A log line after which an overlay holds game time (empty: none), and the line that ends it.
  std::string HeldFrom, HeldUntil;
};

TEST_F(GameLoop, APlayerWithTheDefaultNativeLayerLosesNoPressAndOverlaysHoldTheGameAndItsKeys) {
  const std::vector<PlayerCase> cases = {
      {"player_flow", "", "",
       {"MenuForm/SurvivalButton", "SelectLevelForm/Content/LevelItem", "VehicleItem", "SurvivalGame:生成摩托车成功",
        "摩托车操控UI", "key Escape tapped", "PauseForm/Panel/ContinueButton", "终点", "WinForm: ", "WinForm/Panel/BackButton",
        "Menu流程"},
       {{"Input script", "advertisement watched", "quit"}},  // interstitials never reach the screen
       "", ""},
      {"mine_revive", R"({"NewestLevel": 6})", "",
       {"存储时间为：", "LoseForm/Panel/ReviveButton", "奖励视频 \"Revive\" requested", "advertisement watched",
        "视频播放完毕,发放名为Revive的奖励.", "复活游戏", "获取到复活点1"},
       {}, "奖励视频 \"Revive\" requested", "advertisement watched"},
      {"unlock_keys_under_video", "", "",
       {"奖励视频 \"Bike\" requested", "key Return tapped", "key Escape tapped", "advertisement watched",
        "视频播放完毕,发放名为Bike的奖励.", "SurvivalGame:生成自行车成功", "自行车操控UI"},
       {{"奖励视频 \"Bike\" requested", "SurvivalGame:生成", "advertisement watched"},
        {"奖励视频 \"Bike\" requested", "MenuForm", "SurvivalGame:生成自行车成功"}},
       "奖励视频 \"Bike\" requested", "advertisement watched"},
      {"level_double_click", "", "",
       {"SelectLevelForm/Content/LevelItem", "click on Framework/UI Form Instances/UI Group - Main/SelectVehicleForm/",
        "SelectVehicleForm/Content/VehicleItem", "SurvivalGame:生成摩托车成功"},
       {{"click on", "SurvivalGame:生成", "line 6: press"}}, "", ""},
      {"ride_interstitial", "", "--ad-overlays --start 1:MotorBike",
       {"GameForm:MotorBike", "摩托车操控UI", "advertisement watched"},
       {}, "摩托车操控UI", "advertisement watched"},
  };
  for (const PlayerCase& c : cases) {
    SCOPED_TRACE(c.Script);
    // SetUp runs once for the whole test, so without this a later case would start with the
    // vehicles and levels of an earlier one.
    fs::remove_all(save);  // each case on a save of its own
    fs::create_directories(save);
    const ScriptRun run = Play(c.Script, c.Settings, c.Flags);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    EXPECT_EQ(ScriptWarnings(run), std::vector<std::string>()) << "every press found its target uncovered";
    EXPECT_TRUE(run.InOrder(c.InOrder)) << run.Log;
    for (const Never& never : c.Nevers) {
      // Starts behind the `From` text, so a forbidden text that is part of `From` itself does not
      // count.
      const std::size_t from = EndOf(run, never.From, 0);
      ASSERT_NE(from, std::string::npos) << never.From << ": " << run.Log;
      const std::size_t to = run.Find(never.To, from);
      // If `To` never comes, the stretch reaches to the end of the log, which makes the check
      // stricter instead of skipping it.
      EXPECT_EQ(run.Log.substr(from, to == std::string::npos ? std::string::npos : to - from).find(never.Text),
                std::string::npos)
          << never.Text << " between " << never.From << " and " << never.To << ": " << run.Log;
    }
    if (c.HeldFrom.empty()) continue;
    // Starts at the case's first expected text, so an earlier mention of HeldFrom is not taken for
    // the overlay.
    const std::size_t held = EndOf(run, c.HeldFrom, run.Find(c.InOrder.front()));
    ASSERT_NE(held, std::string::npos) << run.Log;
    // Both summaries used for the speed must fall while the overlay is up, so it has to stay for
    // about two seconds of frames; the 3 second video does.
    EXPECT_EQ(GameSpeedAfter(run, held), 0.0) << "game time (the clock with it) stands while the overlay is up";
    const std::size_t released = run.Find(c.HeldUntil, held);
    ASSERT_NE(released, std::string::npos) << run.Log;
    // Asks only that time moves again, not for full speed as after a pause.
    EXPECT_GT(GameSpeedAfter(run, released), 0.0) << "and goes on once it is gone";
  }
}

}  // namespace
