// Where the survival game mode puts each vehicle, from the level's start or its revive point,
// with the log lines a player's log shows.

#include "flow/SurvivalGame.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/AssetFolder.h"
#include "data/Entity.h"
#include "data/GameServicesFixture.h"
#include "data/PlayerData.h"
#include "flow/EventReLife.h"
#include "flow/GameRun.h"
#include "flow/GameSceneAccess.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"

namespace crash {
namespace {

// Vehicle logics under the names the spawn helpers show.
class MyBike final : public Entity {};
class MyCar final : public Entity {};
class FlyChair final : public Entity {};
class MyMotorBike final : public Entity {};

/// A level of `count` checkpoints 10 m apart along +Z, recording what the game mode asks of it.
class RecordingScene final : public GameSceneAccess {
 public:
  // The game mode finds the level through this registration, which lasts as long as the object. A
  // test that creates no scene therefore runs without a level.
  explicit RecordingScene(int count) : m_Count(count) { Register(this); }
  ~RecordingScene() override { Unregister(this); }

  void OpenCurrentLevel() override { ++Opens; }
  int CheckPointCount() const override { return m_Count; }
  // Valid indices are 0 to count - 1; others give no position, as the interface allows, and not a
  // made-up point.
  std::optional<Vec3> CheckPointPosition(int index) const override {
    if (index < 0 || index >= m_Count) return std::nullopt;
    return Point(index);
  }
  void SetLevelRevive() override { ++Revives; }
  void SetCameraTarget(SceneObject& target) override { CameraTargets.push_back(&target); }

  // Point 2, for example, is (2, 0.5, 20). Each index has its own z, so a vehicle's position tells
  // which point was used.
  static Vec3 Point(int index) { return {2.0f, 0.5f, 10.0f * static_cast<float>(index)}; }

  int Opens = 0;
  int Revives = 0;
  std::vector<SceneObject*> CameraTargets;

 private:
  int m_Count;
};

class SurvivalGameTest : public ::testing::Test {
 protected:
  // The services read from the asset folder, so its root must exist by now. The templates are
  // written and the groups and logics registered before a test spawns anything.
  SurvivalGameTest() : m_Services(m_Assets.Root()) {
    m_Assets.Write("Entities/MyBike.tmpl", R"({"name": "MyBike"})");
    m_Assets.Write("Entities/MyCar.tmpl", R"({"name": "MyCar", "children": [{"name": "Back", "node": {"position": [0, 2, -4]}}]})");
    m_Assets.Write("Entities/FlyChair.tmpl", R"({"name": "FlyChair"})");
    m_Assets.Write("Entities/MyMotorBike.tmpl", R"({"name": "MyMotorBike"})");
    m_Services.LoadTables();
    for (const char* group : {"MyBike", "MyCar", "MyMotorBike", "FlyChair"}) m_Services.Framework->Entity().AddEntityGroup(group);
    EntityLogicRegistry& logics = EntityLogicRegistry::Instance();
    logics.Of<MyBike>();
    logics.Of<MyCar>();
    logics.Of<FlyChair>();
    logics.Of<MyMotorBike>();
  }
  // Runs before the members are destroyed, so the game mode shuts down while the services still
  // exist. Several tests have shut it down themselves by then, so Shutdown must bear a second
  // call.
  ~SurvivalGameTest() override { m_Game.Shutdown(); }

  DataNodeTree& Nodes() { return m_Services.Framework->DataNode(); }
  /// Initialises the game mode for `vehicle` and runs the frames in which it appears.
  void Spawn(const std::string& vehicle) {
    // The vehicle's name must be stored before Initialize, which chooses what to spawn by it. The
    // entity is not there when Initialize returns; the two frames let it load and be placed.
    Nodes().Set("DataNode.CurrentVehicle", vehicle);
    m_Game.Initialize();
    m_Services.RunFrames(2);
  }
  // Delivered before the call returns, so the flag can be checked without running a frame.
  void ReLife() { m_Services.Framework->Event().FireNow(this, ReferencePool::Acquire<EventReLife>()); }
  // A name not listed falls through to the motorbike, so a misspelt vehicle in a test would look
  // up the wrong one.
  static Entity* Vehicle(const std::string& name) {
    if (name == "Bike") return SurvivalGame::Bike();
    if (name == "Car") return SurvivalGame::car();
    if (name == "FlyChair") return SurvivalGame::Chair();
    return SurvivalGame::MotorBike();
  }

  // The order of these members matters: the services are built from the folder's root, and the
  // game mode is destroyed before the services.
  AssetFolder m_Assets{true};
  GameServices m_Services;
  SurvivalGame m_Game;
  LogCapture m_Log;
};

// Without a revive the vehicle appears at point 0 whatever is stored. With one, a stored index is
// used only if it lies strictly between the start and the end point and equals the checkpoint in
// the level's record. Stored 2 with passed 2 gives point 2; stored 2 with passed 1 is refused and
// gives point 0; stored 3 is the end point and is refused too. A stored 0, or none, takes the
// default without a warning.
TEST_F(SurvivalGameTest, EachVehicleSpawnsAtTheStartOrAtTheRevivePointItHas) {
  // The level has 4 points: the start, checkpoints 1 and 2, the end point 3.
  const struct {
    const char* Vehicle;
    bool Revive;
    std::optional<int> Stored;  // "DataNode.ReLifePointIndex" before the spawn
    int Passed;                 // the checkpoint the current level's record holds
    int CheckPoint;             // where the vehicle appears, and the index stored after the spawn
    const char* IndexLine;      // the revive-index lookup's line, null when there is none
    const char* Refusal;        // part of the warning refusing the stored index, null when none
  } cases[] = {
      {"Bike", false, 2, 2, 0, nullptr, nullptr},
      {"Bike", true, 2, 2, 2, "获取到复活点2", nullptr},
      {"Bike", true, 0, 0, 0, "使用默认复活点0", nullptr},
      {"Bike", true, std::nullopt, 0, 0, "使用默认复活点0", nullptr},
      {"Bike", true, 7, 7, 0, "获取到复活点7", "4 points hold checkpoints 1 to 2"},
      {"Bike", true, 2, 1, 0, "获取到复活点2", "level 1 last passed checkpoint 1"},
      {"Car", false, 3, 3, 0, nullptr, nullptr},
      {"Car", true, 1, 1, 1, "获取到复活点1", nullptr},
      {"FlyChair", true, 3, 3, 0, "获取到复活点3", "4 points hold checkpoints 1 to 2"},
      {"FlyChair", true, 0, 0, 0, "使用默认复活点0", nullptr},
      {"MotorBike", false, 1, 1, 0, nullptr, nullptr},
      {"MotorBike", true, 2, 0, 0, "获取到复活点2", "level 1 last passed checkpoint 0"},
      {"MotorBike", true, -1, 0, 0, "获取到复活点-1", "4 points hold checkpoints 1 to 2"},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.Vehicle) + (c.Revive ? " revived at " : " started with ") +
                              (c.Stored ? std::to_string(*c.Stored) : "none") + " passed " + std::to_string(c.Passed);
    // A new scene for each case starts the Opens and Revives counters at zero.
    RecordingScene scene(4);
    m_Log.Clear();
    // The previous spawn stored an index of its own. Unless it is removed, the case with no stored
    // index would not test a missing entry.
    Nodes().Remove("DataNode.ReLifePointIndex");
    if (c.Stored) Nodes().Set("DataNode.ReLifePointIndex", *c.Stored);
    PlayerData::Instance().CurrentLevel = 1;
    // Entries are separated by bars, and the middle number of an entry is the checkpoint passed.
    // For passed 2 the record of level 1 reads "1_2_1", while the other seven levels stand at 0.
    PlayerData::Instance().SetAllLevels("1_" + std::to_string(c.Passed) + "_1|2_0_0|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0");
    m_Game.ReLife = c.Revive;  // as EventReLife leaves it (see TheGameModeHearsRevivesOnlyWhileItRuns)
    Spawn(c.Vehicle);

    Entity* vehicle = Vehicle(c.Vehicle);
    // Asserted because the lines below dereference the vehicle.
    ASSERT_NE(vehicle, nullptr) << label << "\n" << LogText(m_Log);
    const Vec3 position = vehicle->GetNode().Position();
    // Vehicles are set down one metre above their point: checkpoint 2 at (2, 0.5, 20) puts the
    // vehicle at (2, 1.5, 20).
    const Vec3 expected = RecordingScene::Point(c.CheckPoint) + Vec3{0, 1, 0};
    EXPECT_NEAR(Distance(position, expected), 0.0f, 1e-4f) << label;
    EXPECT_NEAR(vehicle->GetNode().EulerAngles().y, 180.0f, 1e-3f) << label;
    EXPECT_EQ(SurvivalGame::VehicleTrans(), &vehicle->GetNode()) << label;
    EXPECT_EQ(scene.Opens, 1) << label;
    EXPECT_EQ(scene.Revives, c.Revive ? 1 : 0) << label;
    EXPECT_FALSE(m_Game.ReLife) << label << ": the revive is used up";
    if (c.IndexLine) EXPECT_TRUE(m_Log.Contains(LogLevel::Info, c.IndexLine)) << label << "\n" << LogText(m_Log);
    // Checked in both directions, so an unexpected refusal fails the case just as a missing one
    // does.
    EXPECT_EQ(m_Log.Contains(LogLevel::Warning, "refused"), c.Refusal != nullptr) << label << "\n" << LogText(m_Log);
    if (c.Refusal) EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, c.Refusal)) << label << "\n" << LogText(m_Log);
    // A refused index is also replaced in the store: 7 becomes 0. The fallback of -1 tells a
    // missing entry from a stored 0.
    EXPECT_EQ(Nodes().Get<int>("DataNode.ReLifePointIndex", -1), c.CheckPoint) << label;
    // For the other vehicles both lines follow the revive flag. The bike's line says False even
    // after a revive, so it is checked apart.
    if (std::string(c.Vehicle) != "Bike") {
      EXPECT_TRUE(m_Log.Contains(LogLevel::Info, c.Revive ? "复活游戏" : "重新开始游戏")) << label;
      EXPECT_TRUE(m_Log.Contains(LogLevel::Info, c.Revive ? "显示实体成功复活：True" : "显示实体成功复活：False")) << label;
    } else {
      EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "显示实体成功复活：False")) << label << ": the bike is placed before";
    }
    // Both steps separate the cases: the game mode is stopped before its next Initialize, and
    // hiding the entities keeps the old vehicle from being found in place of the new one.
    m_Game.Shutdown();
    m_Services.Framework->Entity().HideAllLoadedEntities();
  }
}

TEST_F(SurvivalGameTest, TheSpawnLogNamesTheVehicleAndTheLevel) {
  const struct {
    const char* Vehicle;
    const char* Line;
  } cases[] = {{"Bike", "SurvivalGame:生成自行车成功"},
               {"Car", "SurvivalGame:生成汽车成功"},
               {"FlyChair", "SurvivalGame:生成飞行座椅成功"},
               {"MotorBike", "SurvivalGame:生成摩托车成功"}};
  PlayerData::Instance().CurrentLevel = 6;
  for (const auto& c : cases) {
    // Without this, a line logged for an earlier vehicle could satisfy the checks, since the level
    // line is the same for the four of them.
    m_Log.Clear();
    Spawn(c.Vehicle);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, c.Line)) << c.Vehicle;
    EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "当前的关卡为：6")) << c.Vehicle;
    m_Game.Shutdown();
    m_Services.Framework->Entity().HideAllLoadedEntities();
  }
}

TEST_F(SurvivalGameTest, AnotherVehicleNameSpawnsNothingAndOpensNoLevel) {
  RecordingScene scene(3);
  // The level line is still logged, so the spawn was reached and only the choice of vehicle found
  // no match. The prefix checked last is shared by the success lines of the four vehicles.
  Spawn("Boat");
  EXPECT_EQ(m_Services.Framework->Entity().EntityCount(), 0u);
  EXPECT_EQ(scene.Opens, 0);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "当前的关卡为：1"));
  EXPECT_FALSE(m_Log.Contains(LogLevel::Info, "SurvivalGame:"));
}

TEST_F(SurvivalGameTest, WithoutALevelControllerEveryVehicleWaitsAtTheDefaultPosition) {
  for (const char* vehicle : {"Bike", "Car", "FlyChair", "MotorBike"}) {
    Spawn(vehicle);
    ASSERT_NE(Vehicle(vehicle), nullptr) << vehicle;
    // Compared exactly: the position is used as it stands, without the one metre added above a
    // level's point.
    EXPECT_EQ(Vehicle(vehicle)->GetNode().Position(), SurvivalGame::NoLevelPosition) << vehicle;
    m_Game.Shutdown();
    m_Services.Framework->Entity().HideAllLoadedEntities();
  }
}

TEST_F(SurvivalGameTest, TheCarPlaysItsSoundLowersTheEffectsForItsRideOnlyAndIsFollowedFromBehind) {
  RecordingScene scene(2);
  Spawn("Car");
  // One frame more than Spawn runs, before the sound, volume and camera target are checked.
  m_Services.RunFrames(1);
  Entity* car = SurvivalGame::car();
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(scene.CameraTargets.size(), 1u);
  // The target is the car's own child from its template, not an object looked up in the scene.
  EXPECT_EQ(scene.CameraTargets[0], car->Object().FindChild("Back"));
  EXPECT_FLOAT_EQ(m_Services.Framework->Sound().GetSoundGroup("Sound")->Volume(), 0.5f);
  // The player's own volume is not overwritten in the store (the car gives it back when hidden).
  EXPECT_FLOAT_EQ(m_Services.Framework->Setting().GetFloat("Setting.SoundVolume", -1.0f), -1.0f);
  bool played = false;
  // The cast relies on the fixture's services running on the silent backend, which records
  // requests and so lets the test look for the sound. Only the end of the path is compared, so the
  // asset root does not matter.
  for (const AudioRequest& r : static_cast<SilentAudioBackend&>(m_Services.Framework->Audio()).Requests())
    played |= r.What == AudioRequest::Kind::Play && r.Path.ends_with("Sounds/vehicle_show.ogg");
  EXPECT_TRUE(played);
}

TEST_F(SurvivalGameTest, TheBikeIsFollowedThroughTheSceneObjectNamedBack) {
  RecordingScene scene(2);
  // The bike's template has no such child, so the target must come from the scene, and it has to
  // exist before the spawn looks for it.
  SceneObject& back = m_Services.World.CreateObject("Back");
  Spawn("Bike");
  ASSERT_EQ(scene.CameraTargets.size(), 1u);
  EXPECT_EQ(scene.CameraTargets[0], &back);
}

TEST_F(SurvivalGameTest, TheCarIsForgottenAtEveryStartAndAHiddenVehicleIsFoundNoMore) {
  RecordingScene scene(2);
  Spawn("Car");
  ASSERT_NE(SurvivalGame::car(), nullptr);
  // The car is deliberately not hidden here. The null result below is checked before a frame runs,
  // so it comes from the new start and not from the entity going away.
  m_Game.Shutdown();
  Nodes().Set("DataNode.CurrentVehicle", "Bike");
  m_Game.Initialize();
  EXPECT_EQ(SurvivalGame::car(), nullptr);
  m_Services.RunFrames(2);
  Entity* bike = SurvivalGame::Bike();
  ASSERT_NE(bike, nullptr);
  m_Services.Framework->Entity().HideEntity(*bike);
  // The lookup and the transform must both turn null with the hidden entity, or callers would go
  // on steering an object that is no longer in play.
  EXPECT_EQ(SurvivalGame::Bike(), nullptr);
  EXPECT_EQ(SurvivalGame::VehicleTrans(), nullptr);
}

TEST_F(SurvivalGameTest, TheGameModeHearsRevivesOnlyWhileItRuns) {
  // Fired before Initialize, when nothing is subscribed yet. The same event is then sent while the
  // mode runs and again after Shutdown.
  ReLife();
  EXPECT_FALSE(m_Game.ReLife);
  m_Game.Initialize();
  ReLife();
  EXPECT_TRUE(m_Game.ReLife);
  m_Game.Shutdown();
  // Cleared by hand, so that a true value afterwards could only come from the event fired next.
  m_Game.ReLife = false;
  ReLife();
  EXPECT_FALSE(m_Game.ReLife);
}

}  // namespace
}  // namespace crash
