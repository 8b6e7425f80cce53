// The sandbox scenes through the real binary: from the menu's button into the character mine, the
// character walked onto the mine blows apart, the loss board shows, the scene reloads after 3 s,
// and Esc goes back to the menu.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Sandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("crashline_sandbox_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Runs the game headless from its menu with `flags` and `script`; returns its log.
  std::string Run(const std::string& flags, const std::string& script) {
    const fs::path file = folder / "script.txt";
    std::ofstream(file) << script;
    const fs::path log = folder / "run.log";
    const std::string command = std::string(CRASHLINE_BINARY) + " --headless --seconds 40 " + flags +
                                " --save-dir '" + (folder / "save").string() + "' --log '" + log.string() +
                                "' --script '" + file.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    return ReadText(log);
  }

  fs::path folder;
};

TEST_F(Sandbox, TheCharacterWalkedOntoTheMineBlowsApartAndTheSceneReloads) {
  const std::string log = Run("",
                              "after \"Menu流程\" +0.5 press MenuForm.OnCharacterMineButtonClick\n"
                              "after \"Sandbox scene 5\" +0.5 key down W\n"
                              "after \"touched it\" +0.3 key up W\n"
                              "after \"reloading the scene\" +1 key tap Escape\n"
                              "after \"Menu流程\" +0.5 quit\n");
  const std::size_t opened = log.find("Sandbox scene 5");
  ASSERT_NE(opened, std::string::npos) << log;
  const std::size_t touched = log.find("Mine \"Mine\": \"", opened);
  ASSERT_NE(touched, std::string::npos) << "a limb of the walking character reached the mine\n" << log;
  const std::string blownUp = "the character was blown up";
  const std::size_t lost = log.find(blownUp, touched);
  ASSERT_NE(lost, std::string::npos) << log;
  const std::size_t reloaded = log.find("Sandbox scene 5", log.find("reloading the scene", lost));
  ASSERT_NE(reloaded, std::string::npos) << "the same scene came back\n" << log;
  EXPECT_EQ(log.find(blownUp, lost + blownUp.size()), std::string::npos) << "one explosion: nothing walks after the reload\n" << log;
  EXPECT_NE(log.find("Menu.scene' OK", reloaded), std::string::npos) << "Esc went back to the menu\n" << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
}

TEST_F(Sandbox, TheFlagOpensASandboxSceneByNameAndRefusesAnUnknownOne) {
  const std::string opened = Run("--sandbox CharacterMine", "after \"Sandbox scene 5\" +0.5 quit\n");
  EXPECT_NE(opened.find("CharacterMine.scene' OK"), std::string::npos) << opened;
  const std::string refused = Run("--sandbox Nowhere", "after \"Menu流程\" +1 quit\n");
  EXPECT_NE(refused.find("--sandbox: there is no sandbox scene 'Nowhere' (CharacterMine)"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("Sandbox scene"), std::string::npos) << refused;
}

}  // namespace
