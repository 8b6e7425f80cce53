// Leaving the game during a ride, through the real binary on SDL's offscreen driver: the script
// puts the window's and the phone's events on SDL's queue, and the game is killed at the end
// without a shutdown, as a phone ends an app in the background, so what the settings file holds
// is what was saved when the focus went.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

using crash::test::ReadText;

bool InOrder(const std::string& log, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const std::string& text : texts) {
    at = log.find(text, at);
    if (at == std::string::npos) return false;
    at += text.size();
  }
  return true;
}

TEST(FocusLoss, DuringARideOpensThePauseFormAndSavesAtOnceAndComingBackResumesNothing) {
  const fs::path folder = fs::temp_directory_path() / ("crashline_focus_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path log = folder / "run.log";
  const std::string command = "SDL_VIDEODRIVER=offscreen exec " + std::string(CRASHLINE_BINARY) +
                              " --start 1:MotorBike --native-video fail --seed 5 --seconds 120 --save-dir '" +
                              (folder / "save").string() + "' --log '" + log.string() + "' --script '" +
                              (fs::path(CRASHLINE_E2E_SCRIPTS) / "focus_loss.txt").string() + "' > /dev/null 2>&1";
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Until the script's last line has sent the game to the background and the game answered.
  const std::string last = "line 7: app background";
  std::string text;
  for (int waited = 0; waited < 1200; ++waited) {
    text = ReadText(log);
    const std::size_t at = text.find(last);
    if (at != std::string::npos && text.find("Focus lost", at) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  text = ReadText(log);

  EXPECT_TRUE(InOrder(text, {"摩托车操控UI", "app focus-lost", "Focus lost: ride paused, settings saved, sound paused",
                             "app focus-gained", "Focus back: sound resumed",
                             // the pause form is still open to be pressed: coming back resumed nothing
                             "PauseForm/Panel/ContinueButton", "app background",
                             "Focus lost: ride paused, settings saved, sound paused"}))
      << text;
  EXPECT_EQ(text.find("WARNING Input script"), std::string::npos) << text;
  // The ride's own settings are in the file although the game never shut down.
  const std::string settings = ReadText(folder / "save" / "settings.json");
  EXPECT_NE(settings.find("\"CurrnetMode\": \"Surival\""), std::string::npos) << settings;
  if (!HasFailure()) fs::remove_all(folder);
}

}  // namespace
