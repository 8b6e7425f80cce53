// The sandbox scenes through the real binary: from the menu into the character mine, the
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

  std::string Run(const std::string& scene, const std::string& script) {
    const fs::path file = folder / "script.txt";
    std::ofstream(file) << script;
    const fs::path log = folder / "run.log";
    const std::string command = std::string(CRASHLINE_BINARY) + " --headless --seconds 40 --sandbox " + scene +
                                " --save-dir '" + (folder / "save").string() + "' --log '" + log.string() +
                                "' --script '" + file.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    return ReadText(log);
  }

  fs::path folder;
};

TEST_F(Sandbox, TheCharacterWalkedOntoTheMineBlowsApartAndTheSceneReloads) {
  const std::string log = Run("CharacterMine",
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

TEST_F(Sandbox, AnUnknownSandboxSceneIsRefusedAndTheMenuStays) {
  const std::string log = Run("Nowhere", "after \"Menu流程\" +1 quit\n");
  EXPECT_NE(log.find("--sandbox: there is no sandbox scene 'Nowhere' (CharacterMine, ShootingRange)"), std::string::npos)
      << log;
  EXPECT_EQ(log.find("Sandbox scene"), std::string::npos) << log;
}

}  // namespace
