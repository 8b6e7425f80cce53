// The save folder under stress, through the real binary: a settings file that is no regular file
// does not stop the start, a kill right after a win leaves the whole win on disk, and a folder
// that is full or read-only keeps the old save while the player is told once on screen.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using crash::test::ReadText;

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("crashline_savefolder_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    save = root / "save";
    fs::create_directories(save);
  }
  void TearDown() override {
    if (mounted) std::system(("umount '" + save.string() + "'").c_str());
    fs::remove_all(root);
  }

  /// Runs the binary with `arguments` and the save folder, the log going to root/run.log.
  std::string Run(const std::string& arguments, const std::string& environment = "") {
    const fs::path log = root / "run.log";
    const std::string command = environment + " " + CRASHLINE_BINARY + " --save-dir '" + save.string() + "' --log '" +
                                log.string() + "' " + arguments + " > /dev/null 2>&1";
    exitCode = WEXITSTATUS(std::system(command.c_str()));
    return ReadText(log);
  }

  /// A small file system of its own over the save folder; false where mounting is not allowed.
  bool MountSmallFileSystem() {
    mounted = std::system(("mount -t tmpfs -o size=256k tmpfs '" + save.string() + "' 2>/dev/null").c_str()) == 0;
    return mounted;
  }

  fs::path root, save;
  bool mounted = false;
  int exitCode = -1;
};

TEST_F(SaveFolder, ASettingsFileThatIsNoRegularFileIsSetAsideAndTheGameStarts) {
  const fs::path file = save / "settings.json";
  const struct {
    const char* What;
    std::function<void()> Make;
    const char* Problem;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "(not a regular file)"},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "(not a regular file)"},
      {"a valid 50 MB file",
       [&] { std::ofstream(file) << "{\"Big\": \"" << std::string(50 << 20, 'x') << "\", \"NewestLevel\": 4}"; },
       "bytes, more than the 1048576 a settings file may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    fs::remove_all(save);
    fs::create_directories(save);
    c.Make();
    const std::string log = Run("--headless --frames 120");
    EXPECT_EQ(exitCode, 0) << log;
    EXPECT_NE(log.find("WARNING Settings file " + file.string() + " is damaged ("), std::string::npos) << log;
    EXPECT_NE(log.find(c.Problem), std::string::npos) << log;
    EXPECT_NE(log.find("Crashline exiting after 120 frames"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(fs::symlink_status(save / "settings.json.damaged-1")));
    EXPECT_TRUE(fs::is_regular_file(file)) << "a fresh settings file is saved";
    EXPECT_LT(fs::file_size(file), 4096u);
  }
}

// The log is watched while the game runs; the moment the win form is logged the game is killed.
TEST_F(SaveFolder, AKillRightAfterTheWinFormLeavesTheWholeWinOnDisk) {
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(save);
    fs::create_directories(save);
    const fs::path log = root / "win.log";
    fs::remove(log);
    const std::vector<std::string> arguments{CRASHLINE_BINARY, "--headless", "--seed", std::to_string(round),
                                             "--start", "1:MotorBike", "--autopilot", "--seconds", "180",
                                             "--save-dir", save.string(), "--log", log.string()};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, CRASHLINE_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadText(log).find("WinForm:") == std::string::npos && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string text = ReadText(log);
    ASSERT_NE(text.find("WinForm:"), std::string::npos) << text;
    const std::string saved = ReadText(save / "settings.json");
    EXPECT_NE(saved.find("\"NewestLevel\": 2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"AllLevels\": \"1_4_1|2_0_0|"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"Data.HeighScoreKey0\": "), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"TimeDic\": {\n    \"1\": "), std::string::npos) << saved;
  }
}

// A windowed run (offscreen) whose first change cannot be saved: the old file stays, the game
// goes on, the notice is shown once, at the top of the picture.
TEST_F(SaveFolder, AFullOrReadOnlySaveFolderKeepsTheOldSaveAndTellsThePlayerOnce) {
  const std::string old = "{\n  \"NewestLevel\": 3\n}\n";
  for (const char* what : {"full", "read-only"}) {
    SCOPED_TRACE(what);
    if (!MountSmallFileSystem()) GTEST_SKIP() << "mounting a small file system is not allowed here";
    std::ofstream(save / "settings.json") << old;
    if (std::string(what) == "full") {
      std::system(("dd if=/dev/zero of='" + (save / "filler").string() + "' bs=4k 2>/dev/null").c_str());
    } else {
      ASSERT_EQ(std::system(("mount -o remount,ro '" + save.string() + "'").c_str()), 0);
    }
    const fs::path shot = root / (std::string(what) + ".png");
    const std::string log = Run("--seconds 3 --start 1:MotorBike --screenshot '" + shot.string() + "'",
                                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(exitCode, 0) << log;
    EXPECT_NE(log.find("ERROR Settings file " + (save / "settings.json").string() + " was not saved ("), std::string::npos)
        << log;
    EXPECT_EQ(CountOf(log, "SaveFailureNotice: Save.FailedTitle"), 1) << log;
    EXPECT_NE(log.find("--start: level 1 with the MotorBike"), std::string::npos) << "the game went on: " << log;
    EXPECT_EQ(ReadText(save / "settings.json"), old);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << log;
    const unsigned char* band = pixels + (10 * width + 10) * 3;  // near the top left corner
    EXPECT_GT(band[0], 2 * band[1]) << "the notice's red band is on top";
    EXPECT_GT(band[0], 2 * band[2]);
    stbi_image_free(pixels);
    std::system(("umount '" + save.string() + "'").c_str());
    mounted = false;
    fs::remove_all(save);
    fs::create_directories(save);
  }
}

}  // namespace
