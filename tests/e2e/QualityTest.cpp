// The quality row of the settings form through the real binary: low chosen from the menu's
// settings is stored at once, and the next launch applies the stored level.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

using crash::test::ReadText;

class Quality : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("crashline_quality_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Runs the game headless from its menu with `script` in the test's save folder; returns its log.
  std::string Run(const std::string& script) {
    const fs::path file = folder / "script.txt";
    std::ofstream(file) << script;
    const fs::path log = folder / "run.log";
    const std::string command = std::string(CRASHLINE_BINARY) + " --headless --seconds 20 --save-dir '" +
                                (folder / "save").string() + "' --log '" + log.string() + "' --script '" +
                                file.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    return ReadText(log);
  }

  fs::path folder;
};

TEST_F(Quality, LowChosenInTheSettingsIsStoredAndTheNextLaunchAppliesIt) {
  const std::string first = Run("after \"Menu流程\" +0.5 press MenuForm.OnSettingsButtonClick\n"
                                "+1 press SettingForm.OnLowQualitySelected\n"
                                "+0.5 quit\n");
  EXPECT_NE(first.find("Quality level 5"), std::string::npos) << "Fantastic by default\n" << first;
  EXPECT_NE(first.find("Settings: quality level 1"), std::string::npos) << first;
  const std::string settings = ReadText(folder / "save" / "settings.json");
  EXPECT_NE(settings.find("\"Setting.QualityLevel\": 1"), std::string::npos) << settings;

  const std::string second = Run("after \"Menu流程\" +0.5 quit\n");
  EXPECT_NE(second.find("Quality level 1"), std::string::npos) << second;
  EXPECT_EQ(second.find("ERROR"), std::string::npos) << second;
}

}  // namespace
