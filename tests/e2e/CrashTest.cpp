// The crash through the real binary on the shipped levels: the autopilot rides to a check point,
// lets go, and held keys steer the bicycle, the motorbike or the car into a gear (level 2), the mines
// (level 6), a saw blade (level 7) or in front of a cannon (level 8). The hit is logged, the blade
// cuts the rider into its two halves, the lose form opens, and its restart clears the halves and
// starts a new ride that nothing hits.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/TestFiles.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using crash::TempDirectory;

struct CrashCase {
  int Level;
  const char* Vehicle;
  const char* Hazard;
  int CheckPoint;       // where the autopilot lets go
  const char* Steer;    // script lines from there on
  const char* HitLine;  // what the hazard logs as it hits the vehicle, before the cut
  const char* Blast;    // what it logs after the cut: "地雷失败" for a mine, "Bullet爆炸" for a ball
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << "level " << c.Level << " " << c.Hazard << ", " << c.Vehicle; }

// Right into the second blade, then back left, across the path of the others.
constexpr const char* kBicycleIntoTheBlades = "+0 key down W\n+0.3 key down D\n+0.25 key up D\n+0.3 key down A\n+0.25 key up A\n";
constexpr const char* kMotorbikeIntoTheBlades = "+0 key down W\n+0.2 key down D\n+0.6 key up D\n+0.4 key down A\n+0.6 key up A\n";
constexpr const char* kCut = "Slicer: cut Rider into Upper_Hull and Lower_Hull";
constexpr const char* kRestart = "LoseForm/Panel/RestartButton";

const CrashCase kCases[] = {
    {2, "Bike", "gear", 2, "+0 key down W\n+0 key down A\n+0.5 key up A\n+0.3 key down D\n+0.2 key up D\n",
     "GearSlicer: the vehicle ran into \"LevelController/Level2/Hazards/Gear", nullptr},
    {2, "MotorBike", "gear", 2, "+0 key down W\n+0 key down A\n+0.3 key up A\n+0.3 key down D\n+0.2 key up D\n",
     "GearSlicer: the vehicle ran into \"LevelController/Level2/Hazards/Gear", nullptr},
    {6, "Bike", "mine", 1, "+0 key down W\n", "Bullet命中Player", "地雷失败"},
    {6, "MotorBike", "mine", 1, "+0 key down W\n", "Bullet命中Player", "地雷失败"},
    {6, "Car", "mine", 1, "+0 key down W\n", "Bullet命中Player", "地雷失败"},
    {7, "Bike", "blade", 1, kBicycleIntoTheBlades, "GearSlicer: the vehicle ran into \"LevelController/Level7/Hazards/Blade", nullptr},
    {7, "MotorBike", "blade", 1, kMotorbikeIntoTheBlades, "GearSlicer: the vehicle ran into \"LevelController/Level7/Hazards/Blade",
     nullptr},
    // Stopped in front of the first cannon: the bicycle brakes, the motorbike coasts to a halt.
    {8, "Bike", "cannon", 2, "+1.6 key down S\n", "Bullet命中Player", "Bullet爆炸"},
    {8, "MotorBike", "cannon", 2, "+0 key down W\n+0.5 key up W\n", "Bullet命中Player", "Bullet爆炸"},
};

using crash::test::ReadText;

class Crash : public ::testing::TestWithParam<CrashCase> {
 protected:
  /// Rides the case headless and returns its log.
  std::string Ride() {
    const CrashCase& c = GetParam();
    const fs::path script = folder / "crash.txt";
    std::ofstream(script) << "after \"Autopilot: the ride begins\" +0.5 autopilot on\n"
                          << "after \"存储复活点为" << c.CheckPoint << "\" +0.1 autopilot off\n"
                          << c.Steer << "after \"存储时间为：\" +0.5 key up W\n"
                          << "+0 key up S\n"
                          << "+0.5 press LoseForm.OnRestartButtonClick\n"
                          << "after \"GameForm:\" +6 quit\n";
    const fs::path log = folder / "run.log";
    const std::string command = std::string(CRASHLINE_BINARY) + " --headless --native-video fail --seed 3 --seconds 150" +
                                " --start " + std::to_string(c.Level) + ":" + c.Vehicle + " --save-dir '" +
                                (folder / "save").string() + "' --log '" + log.string() + "' --script '" +
                                script.string() + "' > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    return ReadText(log);
  }

  TempDirectory temp;
  const fs::path folder = temp.Path();
};

TEST_P(Crash, TheHitCutsTheRiderInTwoTheLoseFormOpensAndItsRestartLeavesNoHalves) {
  const CrashCase& c = GetParam();
  const std::string log = Ride();
  const std::size_t letGo = log.find("autopilot off");
  ASSERT_NE(letGo, std::string::npos) << log;
  const std::size_t hit = log.find(c.HitLine, letGo);
  ASSERT_NE(hit, std::string::npos) << "the " << c.Hazard << " hit the vehicle\n" << log;
  const std::size_t cut = log.find(kCut, hit);
  ASSERT_NE(cut, std::string::npos) << log;
  EXPECT_EQ(log.find(kCut, cut + 1), std::string::npos) << "one cut, and none in the new ride\n" << log;
  if (c.Blast) {
    // A mine blows up after its hit is announced (and the cut made), a ball after it too; the
    // first blast after the cut is this hazard's.
    const std::size_t mine = log.find("地雷失败", cut), ball = log.find("Bullet爆炸", cut);
    EXPECT_EQ(std::min(mine, ball), log.find(c.Blast, cut)) << "the " << c.Hazard << " ended the ride\n" << log;
  }

  const std::size_t lost = log.find("存储时间为：", cut);
  ASSERT_NE(lost, std::string::npos) << "the run ended\n" << log;
  const std::size_t restart = log.find(kRestart, lost);
  ASSERT_NE(restart, std::string::npos) << "the lose form was open to press its restart\n" << log;
  const std::size_t cleared = log.find("CrashedRider: removed", restart);
  ASSERT_NE(cleared, std::string::npos) << log;
  const std::size_t nextRide = log.find(std::string("GameForm:") + c.Vehicle, cleared);
  ASSERT_NE(nextRide, std::string::npos) << "a new ride began\n" << log;
  EXPECT_EQ(log.find("存储时间为：", nextRide), std::string::npos) << log;
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Hazards, Crash, ::testing::ValuesIn(kCases), [](const auto& info) {
  return "Level" + std::to_string(info.param.Level) + "_" + info.param.Hazard + "_" + info.param.Vehicle;
});

}  // namespace
