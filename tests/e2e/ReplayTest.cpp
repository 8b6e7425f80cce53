// Recorded rides and their replays, through the real binary: every ride a run plays is written
// to the save folder's Replays folder, and `crashline --replay FILE` plays it back to the same
// end, level clock and state hash, whether it was recorded in a window (SDL's offscreen driver)
// or headless, with a script's menu clicks, keys and video answers or with the autopilot. Runs
// with the same seed and input give the same --state-hash lines on one core or many, and draw
// the same pixels. A damaged or too-new recording is refused with a message. A result form's
// replay button plays the ride back, at any speed the same; a replay can be taken over; the best
// ride's ghost rides along the next ride.

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/TestFiles.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using crash::test::ReadText;
using crash::TempDirectory;

using crash::test::CommandRun;
using crash::test::RunCommand;

// The replay's controls cover the bottom of a 720-row picture up to here.
constexpr int kReplayControlsRows = 220;

CommandRun Crashline(const std::string& arguments, const std::string& environment = "") {
  const std::string command = environment + " " + CRASHLINE_BINARY + " " + arguments + " 2>&1";
  return RunCommand(command);
}


/// The log's "State hash at ..." lines, in order.
std::vector<std::string> Hashes(const std::string& log) {
  std::vector<std::string> lines;
  for (std::size_t at = log.find("State hash at "); at != std::string::npos; at = log.find("State hash at ", at + 1))
    lines.push_back(log.substr(at, log.find('\n', at) - at));
  return lines;
}

/// The pixels of a PNG as RGBA bytes, rows from the top, or nothing when it cannot be read;
/// `bottomRowsLeftOut` rows at the bottom are left out.
std::vector<unsigned char> Pixels(const fs::path& png, int bottomRowsLeftOut = 0) {
  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 4);
  if (!data) return {};
  const int rows = std::max(0, height - bottomRowsLeftOut);
  std::vector<unsigned char> pixels(data, data + static_cast<std::size_t>(width) * rows * 4);
  stbi_image_free(data);
  return pixels;
}

/// What follows `prefix` up to the end of its line, or "".
std::string LineAfter(const std::string& text, const std::string& prefix) {
  const std::size_t at = text.find(prefix);
  if (at == std::string::npos) return "";
  const std::size_t from = at + prefix.size();
  return text.substr(from, text.find('\n', from) - from);
}

class Replay : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(save); }

  /// A game run over the test's save folder, its log at `log`.
  CommandRun Play(const std::string& arguments, const std::string& log, const std::string& environment = "") {
    return Crashline("--save-dir '" + save.string() + "' --log '" + (root / log).string() + "' " + arguments, environment);
  }
  /// Replays `file` headless; the log goes to `log`.
  CommandRun Replayed(const fs::path& file, const std::string& log, const std::string& more = "") {
    return Crashline("--headless --state-hash --replay '" + file.string() + "' --log '" + (root / log).string() + "' " + more);
  }
  std::string Log(const std::string& name) const { return ReadText(root / name); }
  fs::path Ride(int level, const char* kind) const { return save / "Replays" / ("level" + std::to_string(level) + "-" + kind + ".ride"); }

  TempDirectory temp;
  const fs::path root = temp.Path();
  const fs::path save = root / "save";
};

TEST_F(Replay, AWindowedRideReplayedHeadlessReachesTheSameClockAndHash) {
  const std::string offscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
  const CommandRun played = Play("--seed 9 --start 1:MotorBike --autopilot --seconds 6 --state-hash --screenshot '" +
                                    (root / "played.png").string() + "'",
                                "played.log", offscreen);
  ASSERT_EQ(played.ExitCode, 0) << played.Output;
  const std::string log = Log("played.log");
  ASSERT_NE(log.find("offscreen"), std::string::npos) << "the GL window path, not a headless run: " << log;
  const std::string recorded = LineAfter(log, "Ride recorded: ");
  ASSERT_NE(recorded.find("level 1 unfinished at "), std::string::npos) << "the run stopped mid-ride: " << log;

  const CommandRun replay = Replayed(Ride(1, "last"), "replay.log");
  EXPECT_EQ(replay.ExitCode, 0) << replay.Output;
  EXPECT_NE(replay.Output.find("the same as recorded"), std::string::npos) << replay.Output;
  // The same clock and hash, as the recorder wrote them.
  EXPECT_NE(replay.Output.find(recorded.substr(0, recorded.find(','))), std::string::npos)
      << recorded << "\n" << replay.Output;
  EXPECT_NE(replay.Output.find(recorded.substr(recorded.find("hash "), 21)), std::string::npos) << recorded << "\n" << replay.Output;
  const std::vector<std::string> hashes = Hashes(log);
  EXPECT_GE(hashes.size(), 5u) << log;
  EXPECT_EQ(Hashes(Log("replay.log")), hashes) << "second by second the same state";

  // Replayed in a window too, its last frame is the recorded run's last frame, pixel for pixel
  // above the replay's controls (the lowest quarter of the picture, where they sit).
  const CommandRun drawn = Crashline("--replay '" + Ride(1, "last").string() + "' --log '" + (root / "drawn.log").string() +
                                        "' --screenshot '" + (root / "replay.png").string() + "'",
                                    offscreen);
  EXPECT_EQ(drawn.ExitCode, 0) << drawn.Output;
  const std::vector<unsigned char> recordedFrame = Pixels(root / "played.png", kReplayControlsRows);
  ASSERT_FALSE(recordedFrame.empty());
  EXPECT_TRUE(Pixels(root / "replay.png", kReplayControlsRows) == recordedFrame) << "the same frame drawn differently";
}

TEST_F(Replay, AScriptedRideWithARevivePlaysBackWithItsClicksKeysAndVideoAnswer) {
  std::ofstream(save / "settings.json") << R"({"NewestLevel": 6})";
  const CommandRun played = Play("--headless --native-video fail --seed 3 --seconds 240 --state-hash --script '" +
                              (fs::path(CRASHLINE_E2E_SCRIPTS) / "mine_twice_recorded.txt").string() + "'",
                          "played.log");
  ASSERT_EQ(played.ExitCode, 0) << played.Output;
  const std::string log = Log("played.log");
  ASSERT_NE(log.find("复活游戏"), std::string::npos) << "revived after the first hit: " << log;
  const std::size_t second = log.find("Ride recorded: level 6 lost", log.find("复活游戏"));
  ASSERT_NE(second, std::string::npos) << "the second hit ends the ride again: " << log;

  const CommandRun replay = Replayed(Ride(6, "last"), "replay.log");
  EXPECT_EQ(replay.ExitCode, 0) << replay.Output;
  EXPECT_NE(replay.Output.find("Replay: level 6 lost at "), std::string::npos) << replay.Output;
  EXPECT_NE(replay.Output.find("the same as recorded"), std::string::npos) << replay.Output;
  const std::string replayLog = Log("replay.log");
  // The revive needs the watched video: the answer came from the recording, not a script.
  EXPECT_NE(replayLog.find("视频播放完毕,发放名为Revive的奖励."), std::string::npos) << replayLog;
  EXPECT_NE(replayLog.find("复活游戏"), std::string::npos) << replayLog;
  const std::vector<std::string> hashes = Hashes(replayLog);
  const std::vector<std::string> recorded = Hashes(log);
  ASSERT_GE(recorded.size(), hashes.size());
  EXPECT_EQ(hashes, std::vector<std::string>(recorded.begin(), recorded.begin() + static_cast<long>(hashes.size())));
  EXPECT_EQ(ReadText(save / "settings.json").find("crashline-replay"), std::string::npos);
}

TEST_F(Replay, TheSameRideOnOneCoreOrManyGivesTheSameHashes) {
  const std::string ride = "--headless --seed 21 --start 2:Bike --autopilot --seconds 30 --state-hash";
  ASSERT_EQ(Play(ride, "a.log").ExitCode, 0);
  ASSERT_EQ(Play(ride, "b.log", "taskset -c 0").ExitCode, 0);
  const std::vector<std::string> hashes = Hashes(Log("a.log"));
  EXPECT_EQ(hashes.size(), 30u) << Log("a.log");
  EXPECT_EQ(Hashes(Log("b.log")), hashes);
}

TEST_F(Replay, TheBestWonRideIsKeptBesideTheLastOne) {
  // A damaged best ride is no reason to keep it, nor to stop the game.
  fs::create_directories(save / "Replays");
  std::ofstream(Ride(1, "best")) << "not a ride";
  ASSERT_EQ(Play("--headless --seed 9 --start 1:MotorBike --autopilot", "won.log").ExitCode, 0);
  ASSERT_NE(Log("won.log").find("the level's best"), std::string::npos) << Log("won.log");
  EXPECT_NE(Log("won.log").find("WARNING Replaced the best ride: " + Ride(1, "best").string() + ": not a ride recording"),
            std::string::npos)
      << Log("won.log");
  const std::string best = ReadText(Ride(1, "best"));
  ASSERT_FALSE(best.empty());
  ASSERT_EQ(Play("--headless --seed 9 --start 1:MotorBike --autopilot --seconds 5", "stopped.log").ExitCode, 0);
  EXPECT_EQ(ReadText(Ride(1, "best")), best) << "an unfinished ride beats no best";
  const CommandRun last = Replayed(Ride(1, "last"), "last.log");
  EXPECT_NE(last.Output.find("Replay: level 1 unfinished"), std::string::npos) << last.Output;
  const CommandRun kept = Replayed(Ride(1, "best"), "best.log");
  EXPECT_NE(kept.Output.find("Replay: level 1 won"), std::string::npos) << kept.Output;
  // The last ride, the best one and the best one's ghost.
  EXPECT_EQ(std::distance(fs::directory_iterator(save / "Replays"), fs::directory_iterator()), 3);
  EXPECT_TRUE(fs::exists(save / "Replays" / "level1-best.ghost"));
}

TEST_F(Replay, AReplayCutShortSaysItDiffersAndExitsOne) {
  ASSERT_EQ(Play("--headless --seed 9 --start 1:Bike --seconds 4", "played.log").ExitCode, 0);
  const CommandRun replay = Replayed(Ride(1, "last"), "replay.log", "--frames 100");
  EXPECT_EQ(replay.ExitCode, 1) << replay.Output;
  EXPECT_NE(replay.Output.find("DIFFERENT from the recording"), std::string::npos) << replay.Output;
}

TEST_F(Replay, DamagedForeignOrTooNewFilesAndConflictingFlagsAreRefused) {
  ASSERT_EQ(Play("--headless --seed 9 --start 1:Bike --seconds 3", "played.log").ExitCode, 0);
  const std::string good = ReadText(Ride(1, "last"));
  ASSERT_GT(good.size(), 20u);
  std::string newer = good, flipped = good;
  newer[8] = 7;
  flipped[good.size() / 2] ^= 0x40;
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Says;
  } files[] = {
      {"settings.ride", R"({"NewestLevel": 6})", "not a ride recording"},
      {"newer.ride", newer, "made by a newer game (format 7; this one reads up to 1)"},
      {"flipped.ride", flipped, "damaged (its checksum does not match)"},
      {"cut.ride", good.substr(0, good.size() / 3), "damaged"},
  };
  for (const auto& f : files) {
    const fs::path path = root / f.Name;
    std::ofstream(path, std::ios::binary) << f.Bytes;
    const CommandRun run = Crashline("--headless --replay '" + path.string() + "'");
    EXPECT_EQ(run.ExitCode, 2) << f.Name << "\n" << run.Output;
    EXPECT_NE(run.Output.find("crashline: --replay " + path.string() + ": " + f.Says), std::string::npos)
        << f.Name << "\n" << run.Output;
  }
  const std::string file = "'" + Ride(1, "last").string() + "'";
  for (const std::string& conflict : {"--seed 4", "--autopilot", "--start 2:Bike", "--script /dev/null", "--native-video skip", "--playground"}) {
    const CommandRun run = Crashline("--headless --replay " + file + " " + conflict);
    EXPECT_EQ(run.ExitCode, 2) << conflict << "\n" << run.Output;
    EXPECT_NE(run.Output.find("cannot be combined with --replay"), std::string::npos) << conflict << "\n" << run.Output;
  }
  const CommandRun missing = Crashline("--headless --replay /nonexistent-crashline.ride");
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_NE(missing.Output.find("--replay /nonexistent-crashline.ride: no such file"), std::string::npos) << missing.Output;
  EXPECT_EQ(ReadText(Ride(1, "last")), good) << "refusing touches no recording";
}

/// How many lines of `log` contain `text`.
int CountLines(const std::string& log, const std::string& text) {
  int count = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

TEST_F(Replay, TheWinFormsReplayButtonPlaysTheRideBackAndThenTheGameGoesOnAtTheMenu) {
  const CommandRun run = Play("--headless --seed 5 --seconds 120 --script '" +
                                  (fs::path(CRASHLINE_E2E_SCRIPTS) / "replay_from_win.txt").string() + "'",
                              "played.log");
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::string log = Log("played.log");
  const std::string recorded = LineAfter(log, "Ride recorded: ");
  ASSERT_NE(recorded.find("level 1 won at "), std::string::npos) << log;
  ASSERT_NE(log.find("Replay asked for: " + Ride(1, "last").string()), std::string::npos) << log;
  const std::string replayed = LineAfter(log, "INFO Replay: ");
  EXPECT_NE(replayed.find(recorded.substr(0, recorded.find(','))), std::string::npos) << recorded << "\n" << replayed;
  EXPECT_NE(replayed.find(recorded.substr(recorded.find("hash "), 21)), std::string::npos) << recorded << "\n" << replayed;
  EXPECT_NE(replayed.find("the same as recorded"), std::string::npos) << replayed;
  EXPECT_NE(log.find("Replay at 2x, ride camera"), std::string::npos) << "its 2x button, clicked\n" << log;
  // The replay records nothing of its own; afterwards the game starts again at the menu.
  EXPECT_EQ(CountLines(log, "Ride recorded: "), 1) << log;
  const std::size_t back = log.find("Back from the replay");
  ASSERT_NE(back, std::string::npos) << log;
  EXPECT_NE(log.find("Menu流程", back), std::string::npos) << log;
  EXPECT_EQ(ReadText(save / "settings.json").find("crashline-replay"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(save / "Replays"), fs::directory_iterator()), 3) << "last, best, ghost";
}

TEST_F(Replay, EverySpeedReachesTheSameEndBehindMoreOrFewerPictures) {
  ASSERT_EQ(Play("--headless --seed 9 --start 1:MotorBike --autopilot --seconds 6", "played.log").ExitCode, 0);
  const struct {
    const char* Speed;
    int Summaries;  // a headless run logs one each 60 pictures: 6 s of ride, 360 recorded frames
  } speeds[] = {{"0.25", 24}, {"1", 6}, {"2", 3}};
  for (const auto& s : speeds) {
    const std::string log = std::string("speed") + s.Speed + ".log";
    const CommandRun replay = Replayed(Ride(1, "last"), log, std::string("--replay-speed ") + s.Speed);
    EXPECT_EQ(replay.ExitCode, 0) << s.Speed << "\n" << replay.Output;
    EXPECT_NE(replay.Output.find("the same as recorded"), std::string::npos) << s.Speed << "\n" << replay.Output;
    EXPECT_EQ(CountLines(Log(log), "INFO Frame "), s.Summaries) << s.Speed;
  }
  const CommandRun wrong = Replayed(Ride(1, "last"), "wrong.log", "--replay-speed 3");
  EXPECT_EQ(wrong.ExitCode, 2);
  EXPECT_NE(wrong.Output.find("--replay-speed wants 0.25, 1 or 2, got '3'"), std::string::npos) << wrong.Output;
}

TEST_F(Replay, ATakeOverAtTheSecondCheckPointKeepsTheRecordingAndFinishesTheRideLive) {
  ASSERT_EQ(Play("--headless --seed 21 --start 1:MotorBike --autopilot --seconds 18 --state-hash", "played.log").ExitCode, 0);
  ASSERT_NE(Log("played.log").find("Ride recorded: level 1 unfinished"), std::string::npos) << Log("played.log");
  const std::string recorded = ReadText(Ride(1, "last"));
  const fs::path taken = root / "taken";
  const CommandRun run = Replayed(Ride(1, "last"), "taken.log",
                                  "--replay-speed 2 --take-over 2 --save-dir '" + taken.string() + "'");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  const std::string log = Log("taken.log");
  const std::size_t over = log.find("Replay taken over by the autopilot at the check point after ");
  ASSERT_NE(over, std::string::npos) << log;
  EXPECT_LT(log.find("存储复活点为2"), over) << "taken over at the second check point";
  EXPECT_EQ(log.find("存储复活点为3"), log.find("存储复活点为3", over)) << "the rest of the ride came after it";
  // Until the take-over the game went as recorded, second by second.
  const std::vector<std::string> replayed = Hashes(log.substr(0, over)), original = Hashes(Log("played.log"));
  ASSERT_GE(replayed.size(), 10u);
  EXPECT_EQ(replayed, std::vector<std::string>(original.begin(), original.begin() + static_cast<long>(replayed.size())));
  EXPECT_NE(run.Output.find("the ride went on live: level 1 won at "), std::string::npos) << run.Output;

  // The recording so far and the live rest were written to the folder named, a whole ride that
  // plays back to the same end; the replayed recording and its game's progress stay as they were.
  const fs::path written = taken / "Replays" / "level1-last.ride";
  ASSERT_NE(log.find("Ride written to " + written.string()), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(taken / "Replays" / "level1-best.ride"));
  EXPECT_FALSE(fs::exists(taken / "settings.json")) << "the progress of a ride taken over stays in the replay's folder";
  EXPECT_EQ(ReadText(Ride(1, "last")), recorded);
  const CommandRun again = Replayed(written, "again.log");
  EXPECT_EQ(again.ExitCode, 0) << again.Output;
  EXPECT_NE(again.Output.find("Replay: level 1 won at "), std::string::npos) << again.Output;
  EXPECT_NE(again.Output.find("the same as recorded"), std::string::npos) << again.Output;
}

TEST_F(Replay, TheBestRidesGhostRidesAlongTheNextRideAndTimesItAtEachCheckPoint) {
  ASSERT_EQ(Play("--headless --seed 9 --start 1:MotorBike --autopilot", "best.log").ExitCode, 0);
  const fs::path ghost = save / "Replays" / "level1-best.ghost";
  ASSERT_NE(Log("best.log").find("Ghost written to " + ghost.string()), std::string::npos) << Log("best.log");
  const std::string late = "--headless --seed 9 --start 1:MotorBike --seconds 20 --script '" +
                           (fs::path(CRASHLINE_E2E_SCRIPTS) / "ghost_late_start.txt").string() + "'";
  ASSERT_EQ(Play(late, "second.log").ExitCode, 0);
  const std::string second = Log("second.log");
  EXPECT_NE(second.find("Ghost of level 1's best ride rides along (MotorBike, "), std::string::npos) << second;
  for (const char* checkPoint : {"Ghost: check point 1 +", "Ghost: check point 2 +"})
    EXPECT_NE(second.find(checkPoint), std::string::npos) << checkPoint << " (a second behind)\n" << second;
  // The ghost is nothing the simulation reads: the ride replays the same without it.
  const CommandRun replay = Replayed(Ride(1, "last"), "second-replay.log");
  EXPECT_EQ(replay.ExitCode, 0) << replay.Output;
  EXPECT_NE(replay.Output.find("the same as recorded"), std::string::npos) << replay.Output;

  // Turned off in the settings, there is none; a damaged file is a warning and the ride goes on.
  const std::string settings = ReadText(save / "settings.json");
  ASSERT_EQ(settings.front(), '{');
  std::ofstream(save / "settings.json") << "{\"Setting.Ghost\": false, " << settings.substr(1);
  ASSERT_EQ(Play(late, "off.log").ExitCode, 0);
  EXPECT_EQ(Log("off.log").find("INFO Ghost"), std::string::npos) << Log("off.log");
  std::ofstream(save / "settings.json") << settings;
  std::ofstream(ghost, std::ios::binary) << "not a ghost at all";
  ASSERT_EQ(Play(late, "damaged.log").ExitCode, 0);
  EXPECT_NE(Log("damaged.log").find("WARNING Ghost not shown: " + ghost.string() + ": not a ghost"), std::string::npos)
      << Log("damaged.log");
  EXPECT_NE(Log("damaged.log").find("存储复活点为2"), std::string::npos) << Log("damaged.log");
}

TEST_F(Replay, AKeyOfTheVehicleTakesAReplayFromTheWinFormOverAtThatFrame) {
  const CommandRun run = Play("--headless --seed 5 --seconds 150 --script '" +
                                  (fs::path(CRASHLINE_E2E_SCRIPTS) / "replay_take_over.txt").string() + "'",
                              "played.log");
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  const std::string log = Log("played.log");
  const std::size_t started = log.find("Replay started");
  ASSERT_NE(started, std::string::npos) << log;
  const std::size_t fast = log.find("Replay at 2x, ride camera", started);
  const std::size_t secondPoint = log.find("存储复活点为2", started);
  const std::size_t tap = log.find("key W tapped", started);
  const std::size_t over = log.find("Replay taken over by a vehicle control after ", started);
  ASSERT_NE(over, std::string::npos) << log;
  EXPECT_LT(fast, secondPoint) << "the key 3 played it at 2x first";
  EXPECT_LT(secondPoint, tap);
  EXPECT_LT(tap, over) << "taken over by the key, in the frame after it was pressed";
  EXPECT_EQ(log.find("存储复活点为3", started), log.find("存储复活点为3", over)) << "the rest of the ride came after it";
  // The ride taken over went on live to the end point and was recorded into the player's save
  // as the level's last ride: frames replayed, then the live ones, one ride that plays back.
  const std::size_t recorded = log.find("Ride recorded: level 1 won at ", over);
  ASSERT_NE(recorded, std::string::npos) << log;
  EXPECT_NE(log.find("Ride written to " + Ride(1, "last").string(), over), std::string::npos) << log;
  EXPECT_NE(log.find("Back from the replay", recorded), std::string::npos) << log;
  const CommandRun again = Replayed(Ride(1, "last"), "again.log");
  EXPECT_EQ(again.ExitCode, 0) << again.Output;
  EXPECT_NE(again.Output.find("the same as recorded"), std::string::npos) << again.Output;
}

}  // namespace
