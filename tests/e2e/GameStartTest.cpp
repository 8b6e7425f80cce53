// The game's start as a player's first and later launches go, through the real binary: the
// chain to the menu, what is kept between runs, and what a damaged file does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/CommandRun.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using crash::TempDirectory;

using crash::test::CommandRun;
using crash::test::RunCommand;

/// A headless run of `frames` frames saving into `saveDir`, under the environment `env`.
CommandRun RunHeadless(const fs::path& saveDir, const std::string& extra = "", const std::string& env = "",
                          int frames = 120) {
  // `env` stands first, where the shell reads NAME=value words as settings for this one command,
  // and `extra` stands last. "--log -" and the merged stderr put the log and the error messages
  // into the same output.
  const std::string command = env + " " + CRASHLINE_BINARY + " --headless --seed 1 --frames " + std::to_string(frames) +
                              " --log - --save-dir '" + saveDir.string() + "' " + extra + " 2>&1";
  return RunCommand(command);
}

// A file that cannot be opened gives an empty text and no exception, so a missing settings file
// shows up as a failed search.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folders first, since a stream does not. Binary mode keeps the bytes exactly
// as given, and the unnamed stream closes at once, so the file is complete before the binary reads
// it.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(GameStart, AFreshStartWalksToTheMenuAndNamesTheFirstLevel) {
  TempDirectory save;
  const CommandRun run = RunHeadless(save.Path());
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_TRUE(Has(run.Output, "INFO Menu流程")) << run.Output;
  EXPECT_TRUE(Has(run.Output, "INFO 最远关卡1")) << run.Output;
  EXPECT_TRUE(Has(run.Output, "INFO Load scene 'Assets/GameMain/Scenes/Menu.scene' OK.")) << run.Output;
  // The folder held no settings before, so the file and this value come from the run itself.
  EXPECT_TRUE(Has(Read(save.Path() / "settings.json"), "\"Setting.MusicVolume\": 0.3")) << "the settings are saved";
}

TEST(GameStart, SettingsTheGameStoredAreThereAtTheNextStart) {
  TempDirectory save;
  // Records for three levels only. The repair must keep them and add 4_0_0 to 8_0_0 for the
  // others.
  Write(save.Path() / "settings.json", R"({"NewestLevel": 3, "AllLevels": "1_2_1|2_1_1|3_0_0"})");
  // A device language the game does not offer: the first run stores its English fallback.
  const CommandRun first = RunHeadless(save.Path(), "", "LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES=");
  // The empty LC_ALL and LC_MESSAGES count as unset and would otherwise override LANG, so the
  // device language does not depend on the machine that runs the test.
  ASSERT_EQ(first.ExitCode, 0) << first.Output;
  EXPECT_TRUE(Has(first.Output, "current language is 'English'")) << first.Output;
  EXPECT_TRUE(Has(first.Output, "INFO 最远关卡3")) << first.Output;
  EXPECT_TRUE(Has(first.Output, "repaired to \"1_2_1|2_1_1|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0\"")) << first.Output;

  // The second run's device speaks Korean, which the game offers, but the stored choice wins.
  const CommandRun second = RunHeadless(save.Path(), "", "LANG=ko_KR.UTF-8 LC_ALL= LC_MESSAGES=");
  // Uses the same save folder as the first run, so it starts from what that run stored.
  ASSERT_EQ(second.ExitCode, 0) << second.Output;
  EXPECT_TRUE(Has(second.Output, "current language is 'English'")) << second.Output;
  EXPECT_TRUE(Has(second.Output, "INFO 最远关卡3")) << second.Output;
  EXPECT_FALSE(Has(second.Output, "AllLevels")) << "the repaired record was saved: " << second.Output;
  const std::string saved = Read(save.Path() / "settings.json");
  EXPECT_TRUE(Has(saved, "\"Setting.Language\": \"English\"")) << saved;
  EXPECT_TRUE(Has(saved, "\"AllLevels\": \"1_2_1|2_1_1|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0\"")) << saved;
}

TEST(GameStart, ADamagedSettingsFileIsKeptAsideAndTheGameStartsFromDefaults) {
  TempDirectory save;
  // Breaks off after a key, so it is not valid JSON although the level 5 before it is readable.
  // The run must still report level 1: nothing is taken over from the readable part.
  const std::string damaged = "{\"NewestLevel\": 5, \"AllLevels\": ";
  Write(save.Path() / "settings.json", damaged);
  const CommandRun run = RunHeadless(save.Path());
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_TRUE(Has(run.Output, "WARNING")) << run.Output;
  EXPECT_TRUE(Has(run.Output, "settings.json")) << run.Output;
  EXPECT_TRUE(Has(run.Output, "INFO Menu流程")) << run.Output;
  EXPECT_TRUE(Has(run.Output, "INFO 最远关卡1")) << run.Output;
  // The kept file may have any ending after "settings.json.damaged", so the folder is searched by
  // prefix. The content must equal the damaged text exactly, which rules out a rewritten or
  // shortened copy.
  bool keptAside = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(save.Path()))
    if (entry.path().filename().string().starts_with("settings.json.damaged"))
      keptAside = keptAside || Read(entry.path()) == damaged;
  EXPECT_TRUE(keptAside) << "the damaged file is kept as it was";
  // A new settings.json stands beside the kept one, filled with the defaults.
  EXPECT_TRUE(Has(Read(save.Path() / "settings.json"), "\"Setting.MusicVolume\": 0.3"));
}

TEST(GameStart, ABrokenTableStopsTheRunNamingItsFileAndLine) {
  TempDirectory assets;
  // Works on a copy, so the broken table never touches the assets that other tests use.
  fs::copy(fs::path(CRASHLINE_ASSETS_DIR) / "GameMain", assets.Path() / "GameMain", fs::copy_options::recursive);
  Write(assets.Path() / "GameMain/DataTables/Sound.txt", "#\tSound\n\t1\t\tlevel_win\tfifty\tFalse\t1\t0\t100\n");
  TempDirectory save;
  const CommandRun run = RunHeadless(save.Path(), "--assets '" + assets.Path().string() + "'", "", 600);
  // Exit code 1, unlike the 2 for a bad command line: the arguments were accepted and the failure
  // came while loading.
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_TRUE(Has(run.Output, "Assets/GameMain/DataTables/Sound.txt")) << run.Output;
  EXPECT_TRUE(Has(run.Output, "line 2")) << run.Output;
  EXPECT_FALSE(Has(run.Output, "Menu流程")) << run.Output;
  EXPECT_FALSE(Has(run.Output, "exiting after 600 frames")) << "the run ends at the failure, not at the frame limit";
}

}  // namespace
