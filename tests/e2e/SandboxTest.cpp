// The sandbox scenes through the real binary: from the menu's button into the character mine, the
// character walked onto the mine blows apart, the loss board shows, the scene reloads after 3 s,
// and Esc goes back to the menu; in the shooting range, shots at the right forearm sever it, a
// shot at the head starts the ragdoll death, and J places a new character; the healing buttons
// heal a shot arm up to its maximum and no further, and their Main menu button goes back.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestFiles.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using crash::TempDirectory;

using crash::test::ReadText;

class Sandbox : public ::testing::Test {
 protected:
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

  TempDirectory temp;
  const fs::path folder = temp.Path();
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

TEST_F(Sandbox, ShotsSeverTheForearmThenTheHeadShotKillsAndJPlacesANewCharacter) {
  // The camera looks along +Z from 4 m in front of the character: the right forearm is at
  // (606, 290) on a 1280 x 720 screen, the head at (640, 379).
  const std::string log = Run("",
                              "after \"Menu流程\" +0.5 press MenuForm.OnShootingRangeButtonClick\n"
                              "after \"Sandbox scene 6\" +0.5 pointer 606 290\n"
                              "+0.2 click\n+0.4 click\n+0.4 click\n"
                              "+0.5 pointer 640 379\n+0.2 click\n"
                              "+1 key tap J\n+0.5 key tap Escape\n"
                              "after \"Menu流程\" +0.5 quit\n");
  const std::size_t opened = log.find("Sandbox scene 6");
  ASSERT_NE(opened, std::string::npos) << log;
  const std::string forearm = "Shoot: hit \"RightLowerArm\" (RightForeArm)";
  const std::size_t first = log.find(forearm, opened);
  const std::size_t second = log.find(forearm, first + forearm.size());
  ASSERT_NE(second, std::string::npos) << "two shots reach the forearm\n" << log;
  const std::size_t cut = log.find("\"Character\": RightForeArm cut off", first);
  EXPECT_GT(cut, second) << "50 health at half damage: the second shot cuts\n" << log;
  EXPECT_EQ(log.find(forearm, second + forearm.size()), std::string::npos) << "the third shot finds no forearm\n" << log;
  const std::size_t head = log.find("Shoot: hit \"Head\" (Head)", cut);
  ASSERT_NE(head, std::string::npos) << log;
  const std::string dies = "ragdoll death";
  const std::size_t death = log.find("\"Character\": " + dies, head);
  ASSERT_NE(death, std::string::npos) << log;
  EXPECT_EQ(log.find(dies, log.find(dies, death) + dies.size()), std::string::npos) << "one death\n" << log;
  EXPECT_NE(log.find("Spawn: a new \"Character\" at \"SpawnPoint\"", death), std::string::npos) << log;
  EXPECT_NE(log.find("Menu.scene' OK", death), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

TEST_F(Sandbox, TheHealingButtonsHealAShotArmToItsMaximumAndNoFurther) {
  // The right upper arm is at (606, 330); the buttons stand down the right edge (centres at
  // x 1120): "Heal total +300" at y 669, "Heal right arm +50" at 453, "Main menu" at 165.
  const std::string log = Run("--sandbox ShootingRange",
                              "after \"Sandbox scene 6\" +0.5 pointer 606 330\n+0.2 click\n"
                              "+0.4 pointer 1120 453\n+0.2 click\n+0.4 click\n"
                              "+0.4 pointer 1120 669\n+0.2 click\n"
                              "+0.4 pointer 1120 165\n+0.2 click\n"
                              "after \"Menu流程\" +0.5 quit\n");
  const std::size_t shot = log.find("Shoot: hit \"RightUpperArm\" (RightUpper)");
  ASSERT_NE(shot, std::string::npos) << log;
  const std::size_t healed = log.find("Healing \"Character\": rightUpperArmHealth 25 -> 50 (at most 50)", shot);
  ASSERT_NE(healed, std::string::npos) << "the arm button heals that arm, clamped to its maximum\n" << log;
  EXPECT_NE(log.find("rightUpperArmHealth 50 -> 50 (at most 50)", healed), std::string::npos) << "no further\n" << log;
  EXPECT_NE(log.find("Healing \"Character\": health 75 -> 100 (at most 100)", healed), std::string::npos) << log;
  EXPECT_EQ(log.find("Shoot: hit", shot + 1), std::string::npos) << "a click on a button is not a shot\n" << log;
  EXPECT_NE(log.find("Menu.scene' OK", healed), std::string::npos) << "Main menu went back\n" << log;
  EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
}

TEST_F(Sandbox, TheFlagOpensASandboxSceneByNameAndRefusesAnUnknownOne) {
  const std::string opened = Run("--sandbox CharacterMine", "after \"Sandbox scene 5\" +0.5 quit\n");
  EXPECT_NE(opened.find("CharacterMine.scene' OK"), std::string::npos) << opened;
  const std::string refused = Run("--sandbox Nowhere", "after \"Menu流程\" +1 quit\n");
  EXPECT_NE(refused.find("--sandbox: there is no sandbox scene 'Nowhere' (CharacterMine, ShootingRange)"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("Sandbox scene"), std::string::npos) << refused;
}

}  // namespace
