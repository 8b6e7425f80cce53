// Runs the `crashline` binary as a player or a script would and checks what it says and leaves.

#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/CommandRun.h"

namespace {

using crash::test::CommandRun;
using crash::test::RunCommand;

// A new empty folder for one run's settings, so runs neither share state nor touch the user's own.
std::string FreshSaveDir() {
  // The counter grows with each call, so together with the process ID it gives a name that no
  // other call in this process and no other live test process uses.
  static int runs = 0;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("crashline_e2e_save_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
  // Process IDs come round again, so a folder of the same name may be left from an earlier
  // process. It is only cleared here, not created: the binary is handed a path that does not exist
  // yet.
  std::filesystem::remove_all(dir);
  return dir.string();
}

// Runs the binary with `arguments` (already shell-quoted where needed) under `environment`; a run
// that names no save folder gets a fresh one.
CommandRun RunCrashline(const std::string& arguments, const std::string& environment = "") {
  // The search looks at the whole argument text. The trailing space keeps the folder apart from
  // the arguments that follow it.
  const std::string saveDir =
      arguments.find("--save-dir") == std::string::npos ? "--save-dir " + FreshSaveDir() + " " : "";
  // The environment goes first because the shell takes leading NAME=value words, or an `env -u`
  // command, only there. The arguments come last, so a lone "--frames" really has nothing after
  // it. Stderr is merged into stdout, so messages from both streams can be found in one text.
  const std::string command = environment + " " + CRASHLINE_BINARY + " " + saveDir + arguments + " 2>&1";
  return RunCommand(command);
}

// Counts occurrences rather than lines: two on one line count as two. The search goes on one
// character after each match, so overlapping matches count as well.
int CountLines(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Builds the path without creating or deleting anything; the tests that use it remove their file
// themselves. The process ID keeps test processes that run side by side off each other's files.
std::filesystem::path TempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("crashline_e2e_" + std::to_string(::getpid()) + "_" + name);
}

TEST(CrashlineBinary, HeadlessRunLogsItsWorkAndExitsCleanly) {
  // "--log -" sends the log to stdout, which is how it gets into run.Output for the searches
  // below.
  const CommandRun run = RunCrashline("--playground --headless --frames 120 --seed 7 --log -");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("INFO Crashline started (seed 7, headless"), std::string::npos) << run.Output;
  // One summary a second: frames 60 and 120, with the playground's bodies in the simulation.
  EXPECT_EQ(CountLines(run.Output, "INFO Frame "), 2) << run.Output;
  // At 60 frames a second, 120 frames are 120 / 60 = 2.00 seconds of game time.
  EXPECT_NE(run.Output.find("INFO Frame 120: 2.00 s"), std::string::npos) << run.Output;
  // The leading space matters: without it a healthy "10 bodies" would match as well.
  EXPECT_EQ(run.Output.find(" 0 bodies"), std::string::npos) << run.Output;
  EXPECT_NE(run.Output.find("INFO Crashline exiting after 120 frames"), std::string::npos) << run.Output;
  EXPECT_EQ(run.Output.find("ERROR"), std::string::npos) << run.Output;
}

TEST(CrashlineBinary, HeadlessSecondsBecomeSixtyFramesEach) {
  // 0.5 seconds times 60 frames gives the 30 frames expected in the exit line.
  const CommandRun run = RunCrashline("--headless --seconds 0.5 --log -");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("exiting after 30 frames"), std::string::npos) << run.Output;
}

TEST(CrashlineBinary, LogGoesToTheNamedFile) {
  const auto log = TempPath("log.txt");
  const CommandRun run = RunCrashline("--headless --frames 60 --log " + log.string());
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_EQ(run.Output.find("Crashline started"), std::string::npos) << "the log went to the file, not stdout";
  FILE* file = std::fopen(log.c_str(), "r");
  // Fatal, because reading from a null file below would crash the test program instead of failing
  // this test.
  ASSERT_NE(file, nullptr);
  // Reads at most 65536 bytes. The resize then cuts the buffer to the number fread returned, so no
  // zero padding is left in the searched text.
  std::string text(1 << 16, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  EXPECT_NE(text.find("INFO Crashline started"), std::string::npos) << text;
  EXPECT_NE(text.find("INFO Frame 60:"), std::string::npos) << text;
  std::filesystem::remove(log);
}

TEST(CrashlineBinary, SameSeedSameRun) {
  // Each run gets a save folder of its own, so the second cannot pick up settings stored by the
  // first. The outputs are compared whole, so anything that differs between runs, such as the
  // folder's path or a time of day, would fail the test if it were logged.
  const CommandRun a = RunCrashline("--headless --frames 180 --seed 42 --log -");
  const CommandRun b = RunCrashline("--headless --frames 180 --seed 42 --log -");
  EXPECT_EQ(a.ExitCode, 0);
  EXPECT_EQ(a.Output, b.Output);
}

TEST(CrashlineBinary, HelpListsEveryFlag) {
  const CommandRun run = RunCrashline("--help");
  EXPECT_EQ(run.ExitCode, 0);
  // The two spaces put before each flag match its entry in the help list, not a mention inside a
  // sentence. Placeholders such as N or FILE are part of the match.
  for (const char* flag : {"--headless", "--frames N", "--seconds S", "--seed N", "--save-dir DIR", "--assets DIR",
                           "--log FILE", "--script FILE", "--autopilot", "--start LEVEL:VEHICLE", "--screenshot FILE", "--gles",
                           "--replay FILE", "--state-hash", "--help"})
    EXPECT_NE(run.Output.find(std::string("  ") + flag), std::string::npos) << flag << "\n" << run.Output;
}

TEST(CrashlineBinary, BadCommandLinesExitTwoWithAReason) {
  // Each pair holds the arguments and a part of the message they must cause. 4294967296 is 2 to
  // the power 32, one more than an unsigned 32-bit number can hold. In "--log --headless" the
  // second flag must not be swallowed as the name of the log file.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"--bogus", "unknown flag '--bogus'"},
      {"--frames", "--frames needs a value"},
      {"--frames ten", "--frames wants a whole number"},
      {"--frames 0", "--frames wants a whole number"},
      {"--seconds -1", "--seconds wants a positive number"},
      {"--seed -3", "--seed wants a whole number"},
      {"--seed 4294967296", "--seed wants a whole number"},
      {"--start 2", "--start wants LEVEL:VEHICLE"},
      {"--start 0:Bike", "--start wants LEVEL:VEHICLE"},
      {"--start 3:Boat", "unknown vehicle 'Boat'"},
      {"--start 9:MotorBike", "--start wants LEVEL:VEHICLE with a level number from 1 to 8, got '9:MotorBike'"},
      {"--fly-level 9", "--fly-level wants a level number from 1 to 8"},
      {"--headless --headless", "--headless is given twice"},
      {"--log --headless", "--log needs a value"},
      {"--headless --screenshot x.png", "cannot be combined with --headless"},
      {"--assets /nonexistent-crashline-assets --headless", "no GameMain folder"},
      {"--script /nonexistent-crashline.script --headless", "--script /nonexistent-crashline.script: no such file"},
      {"--headless --log /nonexistent-folder/x.log", "cannot open the log file"},
      {"stray", "unexpected argument 'stray'"},
  };
  for (const auto& [arguments, message] : cases) {
    const CommandRun run = RunCrashline(arguments);
    // Code 2 stands for a refused command line. A data table that fails to load during a run ends
    // with 1 instead, as GameStartTest expects.
    EXPECT_EQ(run.ExitCode, 2) << arguments << "\n" << run.Output;
    EXPECT_NE(run.Output.find(message), std::string::npos) << arguments << "\n" << run.Output;
  }
}

// The autopilot rides level 1 from the menu to its end point within three minutes of game time
// (the run is capped there; the autopilot ends it once the ride is over).
TEST(CrashlineBinary, AutopilotRidesLevelOneToItsEnd) {
  for (const char* vehicle : {"MotorBike", "Bike"}) {
    const CommandRun run =
        RunCrashline(std::string("--headless --seconds 180 --seed 1 --autopilot --start 1:") + vehicle + " --log -");
    EXPECT_EQ(run.ExitCode, 0) << vehicle << "\n" << run.Output;
    // The exit code is not enough here, since a run that merely reaches its frame limit exits with
    // 0 too. This log line shows that the ride got to the end point.
    EXPECT_NE(run.Output.find("INFO 终点"), std::string::npos) << vehicle << "\n" << run.Output;
  }
}

TEST(CrashlineBinary, WithoutADisplayItSaysSoAndRunsHeadless) {
  // No X display and no driver asked for: SDL finds only its display-less drivers.
  const CommandRun run = RunCrashline("--playground --frames 30 --log -", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  // Exactly one notice: none would mean a silent fallback, and two a repeated one.
  EXPECT_EQ(CountLines(run.Output, "running the headless demo instead"), 1) << run.Output;
  // The fallback must keep the playground that was asked for, not just drop the window.
  EXPECT_NE(run.Output.find("headless, playground"), std::string::npos) << run.Output;
}

TEST(CrashlineBinary, ScreenshotUnderTheOffscreenDriverShowsTheScene) {
  const auto png = TempPath("shot.png");
  const CommandRun run = RunCrashline("--playground --frames 30 --log - --screenshot " + png.string(), "SDL_VIDEODRIVER=offscreen");
  // Fatal, because the checks below need the picture that a successful run leaves behind.
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  EXPECT_NE(run.Output.find("offscreen, playground"), std::string::npos) << run.Output;

  int width = 0, height = 0, channels = 0;
  // The last argument asks for three bytes per pixel whatever the file holds; `channels` receives
  // the file's own count, so it must not be used for stepping through the pixels.
  stbi_uc* pixels = stbi_load(png.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no PNG at " << png;
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  // Rows are stored from the top, three bytes per pixel. In a picture 1280 wide, at(640, 5) is (5
  // * 1280 + 640) * 3 = 21120 bytes in.
  auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * width + x) * 3; };
  // Sky above, ground below, and many colours between (not a cleared screen).
  const stbi_uc* sky = at(width / 2, 5);
  // The bytes are red, green, blue, so this asks for more blue than red.
  EXPECT_GT(sky[2], sky[0]);
  // For 1280 by 720 this is the pixel at 1216, 715, close to the lower right corner.
  const stbi_uc* ground = at(width - width / 20, height - 5);
  EXPECT_GT(ground[1], ground[0]);
  EXPECT_GT(ground[1], ground[2]);
  std::set<int> colours;
  // Packs each pixel into one number, red in the high byte, so the set's size is the number of
  // distinct colours.
  for (int i = 0; i < width * height; ++i) colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
  EXPECT_GT(colours.size(), 500u);
  stbi_image_free(pixels);
  std::filesystem::remove(png);
}

TEST(CrashlineBinary, OutputFilesThatCannotBeWrittenStopTheRunBeforeItStarts) {
  const struct {
    const char* Arguments;
    const char* Message;
  } cases[] = {
      {"--frames 2 --log - --screenshot /nonexistent-folder/shot.png",
       "--screenshot /nonexistent-folder/shot.png: cannot be written (No such file or directory)"},
      {"--headless --frames 2 --log - --frame-times /nonexistent-folder/times.txt",
       "--frame-times /nonexistent-folder/times.txt: cannot be written"},
      {"--headless --frames 2 --log - --frame-times /tmp", "--frame-times /tmp: cannot be written (Is a directory)"},
  };
  for (const auto& c : cases) {
    // The offscreen driver is there for the screenshot case, which cannot use --headless; the
    // other cases run headless and get the same environment.
    const CommandRun run = RunCrashline(c.Arguments, "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(run.ExitCode, 2) << c.Arguments << "\n" << run.Output;
    EXPECT_NE(run.Output.find(c.Message), std::string::npos) << c.Arguments << "\n" << run.Output;
    // The log goes to stdout in these cases, so a start line would be seen here if the paths were
    // checked only after the start.
    EXPECT_EQ(run.Output.find("Crashline started"), std::string::npos) << c.Arguments << "\n" << run.Output;
  }
}

}  // namespace
