/*
 * Covers the player's saved progress: defaults, repair of damaged values, level records, and what
 * reaches the disk and when. PlayerData is a single component that belongs to the current world
 * and keeps its values in the setting store. Tests of stored values therefore write the settings
 * first and only then ask for Instance(). Setters change the store at once, while the file is
 * written at the end of a frame or at shutdown.
 */
#include "data/PlayerData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/GameServicesFixture.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingStore.h"

namespace crash {
namespace {

// One entry per level, joined by "|". An entry holds the level, the last checkpoint passed and a
// completed flag of 0 or 1, so "3_2_0" is level 3 at checkpoint 2, not finished.
constexpr const char* kInitialLevels = "1_0_0|2_0_0|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0";

// Returns the whole file as text; a file that can't be opened gives an empty string, so the
// searches that follow fail with a readable message.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each test gets its own world, and with it a new PlayerData that starts from an empty save.
class PlayerDataTest : public ::testing::Test {
 protected:
  SettingStore& Settings() { return m_Services.Framework->Setting(); }

  GameServices m_Services;
  LogCapture m_Log;
};

TEST_F(PlayerDataTest, AFreshInstallStartsAtLevelOneOnTheBicycle) {
  PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.NewestLevel(), 1);
  EXPECT_EQ(player.AllLevels(), kInitialLevels);
  EXPECT_EQ(player.CurrentVehicle(), VehicleType::Bicycle);
  EXPECT_EQ(player.MyVehicles(), "000");
  EXPECT_EQ(player.CurrentLevel, 1);
  EXPECT_EQ(player.CurrnetMode(), "");
  EXPECT_TRUE(player.Timedic().empty());
  EXPECT_FALSE(player.IsFinishedBeginnersTutorial());
  EXPECT_EQ(PlayerData::GetOriginalLevels(), kInitialLevels);
  // A missing record is normal on a first start and gets the defaults quietly; only a stored
  // record that is damaged causes a warning.
  EXPECT_FALSE(m_Log.Contains(LogLevel::Warning, "AllLevels"));
}

TEST(PlayerDataStoredTest, TheDefaultVehicleStringPlacesTheStoredVehicleAtItsOwnPosition) {
  const struct {
    int Stored;
    const char* Expected;
  } cases[] = {{0, "000"}, {1, "010"}, {2, "002"}};
  for (const auto& c : cases) {
    GameServices services;
    services.Framework->Setting().SetInt("VehicleType", c.Stored);
    EXPECT_EQ(PlayerData::Instance().MyVehicles(), c.Expected) << c.Stored;
    EXPECT_EQ(static_cast<int>(PlayerData::Instance().CurrentVehicle()), c.Stored);
  }
}

TEST(PlayerDataStoredTest, AStoredVehicleNumberThatNamesNoVehicleFallsBackToTheBicycle) {
  // Created before the services, so that warnings logged while they start up are captured too.
  LogCapture log;
  GameServices services;
  services.Framework->Setting().SetInt("VehicleType", 7);
  EXPECT_EQ(PlayerData::Instance().CurrentVehicle(), VehicleType::Bicycle);
  EXPECT_EQ(PlayerData::Instance().MyVehicles(), "000");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"VehicleType\" 7"));
}

TEST_F(PlayerDataTest, CheckpointsAndTheEndPointRewriteTheLevelRecord) {
  PlayerData& player = PlayerData::Instance();
  player.RefreshAllLevels(3, 2, false);
  EXPECT_EQ(player.GetLevelStr(3), "3_2_0");
  player.RefreshAllLevels(3, 5, true);
  EXPECT_EQ(player.GetLevelStr(3), "3_5_1");
  // A completed level stays completed when a checkpoint is passed again.
  player.RefreshAllLevels(3, 1, false);
  EXPECT_EQ(player.GetLevelStr(3), "3_1_1");
  EXPECT_EQ(player.AllLevels(), "1_0_0|2_0_0|3_1_1|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0");
  // The store follows each change immediately, without waiting for a frame.
  EXPECT_EQ(Settings().GetString("AllLevels"), player.AllLevels());
}

TEST_F(PlayerDataTest, TheCurrentPointIndexIsZeroOnceTheLevelIsCompleted) {
  PlayerData& player = PlayerData::Instance();
  player.CurrentLevel = 4;
  player.RefreshAllLevels(4, 3, false);
  EXPECT_EQ(player.GetCurLevelStr(), "4_3_0");
  EXPECT_EQ(player.GetCurPointIndex(), 3);
  player.RefreshAllLevels(4, 6, true);
  // The entry now reads 4_6_1, but a completed level is played from its start, so the index is 0
  // and not 6.
  EXPECT_EQ(player.GetCurPointIndex(), 0);
  player.RefreshAllLevels(4, 2, false);
  // The flag stays set when checkpoint 2 is passed again, so the index remains 0.
  EXPECT_EQ(player.GetCurPointIndex(), 0);
}

TEST_F(PlayerDataTest, ALevelBeyondTheEighthHasNoRecord) {
  PlayerData& player = PlayerData::Instance();
  // CurrentLevel itself isn't limited to the eight levels, so the reading methods have to cope
  // with a level that has no entry.
  player.CurrentLevel = 9;  // after winning level 8 and pressing continue
  EXPECT_EQ(player.GetCurLevelStr(), "");
  EXPECT_EQ(player.GetCurPointIndex(), 0);
  player.RefreshAllLevels(9, 1, true);
  // A negative checkpoint is refused even for a level that exists, so the record must still equal
  // the initial one.
  player.RefreshAllLevels(2, -1, false);
  EXPECT_EQ(player.AllLevels(), kInitialLevels);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "level 9"));
}

TEST(PlayerDataStoredTest, AStoredRecordWithoutOneGoodEntryPerLevelIsRepairedKeepingTheGoodEntries) {
  const struct {
    const char* Stored;
    const char* Repaired;
  } cases[] = {
      {"1_2_0|2_0_1", "1_2_0|2_0_1|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0"},
      {"", kInitialLevels},
      {"garbage", kInitialLevels},
      {"1_0_0|2_0_0|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_4_1|9_0_0", "1_0_0|2_0_0|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_4_1"},
      {"1_1_1|3_0_0|3_2_0|4_x_0|5_0_2|6_-1_0|7_0|8_0_0_0", "1_1_1|2_0_0|3_2_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    GameServices services;
    services.Framework->Setting().SetString("AllLevels", c.Stored);
    PlayerData& player = PlayerData::Instance();
    EXPECT_EQ(player.AllLevels(), c.Repaired) << c.Stored;
    EXPECT_EQ(services.Framework->Setting().GetString("AllLevels"), c.Repaired) << "the repair is stored";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + c.Stored + "\"")) << c.Stored;
    // Uses the last level to show that the repaired record has an entry for it that can be
    // rewritten.
    player.CurrentLevel = 8;
    EXPECT_NO_FATAL_FAILURE(player.RefreshAllLevels(8, 2, false));
    // Only the first four characters are compared, since the completed flag depends on the case: a
    // stored 8_4_1 becomes 8_2_1, the others give 8_2_0.
    EXPECT_EQ(player.GetLevelStr(8).substr(0, 4), "8_2_");
  }
}

TEST(PlayerDataStoredTest, AWellFormedStoredRecordIsTakenAsItIs) {
  LogCapture log;
  GameServices services;
  // The values differ from the defaults, so a record wrongly reset would be noticed.
  const std::string stored = "1_3_1|2_2_1|3_1_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0";
  services.Framework->Setting().SetString("AllLevels", stored);
  services.Framework->Setting().SetInt("NewestLevel", 3);
  EXPECT_EQ(PlayerData::Instance().AllLevels(), stored);
  EXPECT_EQ(PlayerData::Instance().NewestLevel(), 3);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "AllLevels"));
}

TEST_F(PlayerDataTest, TheChangesOfAFrameReachTheDiskTogetherAtTheEndOfItsFrameworkStep) {
  PlayerData& player = PlayerData::Instance();
  player.SetAllLevels("1_1_0|2_0_0|3_0_0|4_0_0|5_0_0|6_0_0|7_0_0|8_0_0");
  player.SetCurrentVehicle(VehicleType::Car);
  player.SetNewestLevel(4);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "改变变量"));
  // The save directory is new, so a settings file found now could only come from a setter that
  // wrote straight away.
  EXPECT_FALSE(std::filesystem::exists(m_Services.SettingsFile())) << "nothing written before the frame ends";
  // One frame is enough to write all three changes to the disk.
  m_Services.RunFrames(1);
  const std::string saved = ReadFile(m_Services.SettingsFile());
  for (const char* member : {"\"NewestLevel\": 4", "\"VehicleType\": 1", "\"AllLevels\": \"1_1_0|"})
    EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;
}

TEST(PlayerDataStoredTest, ANewestLevelBelowOneIsRepairedToOneWithAWarning) {
  for (const int stored : {0, -5}) {
    // Declared before the services, so that the directory still exists when they shut down.
    TempDirectory save;
    {
      // Puts the value into the file before any service exists, as a save from an earlier session
      // would be. The stream is a temporary, so the file is closed again by the end of the
      // statement.
      std::ofstream(save.Path() / SettingStore::kFileName) << R"({"NewestLevel": )" << stored << "}";
    }
    LogCapture log;
    GameServices services(CRASHLINE_ASSETS_DIR, Language::English, save.Path());
    EXPECT_EQ(PlayerData::Instance().NewestLevel(), 1) << stored;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"NewestLevel\" " + std::to_string(stored) + " is below 1; repaired to 1"))
        << stored;
    // The repair goes into the store and is written with the next frame, so the file no longer
    // holds the bad value.
    services.RunFrames(1);
    EXPECT_NE(ReadFile(save.Path() / SettingStore::kFileName).find("\"NewestLevel\": 1"), std::string::npos) << stored;
  }
}

TEST_F(PlayerDataTest, EveryPropertyWritesItsOwnKey) {
  PlayerData& player = PlayerData::Instance();
  player.SetCurrnetMode("Challenge");
  player.SetMyVehicles("012");
  player.SetIsFinishedBeginnersTutorial(true);
  player.SetTimedic({{2, 40.0f}, {5, 61.5f}});
  EXPECT_EQ(Settings().GetString("CurrnetMode"), "Challenge");
  EXPECT_EQ(Settings().GetString("MyVehicles"), "012");
  EXPECT_TRUE(Settings().GetBool("BeginnersComplete"));
  const std::optional<nlohmann::json> times = Settings().GetObject("TimeDic");
  ASSERT_TRUE(times.has_value());
  // The keys of a JSON object are strings, so level 2 is stored under "2".
  EXPECT_EQ(*times, (nlohmann::json{{"2", 40.0f}, {"5", 61.5f}}));
}

TEST(PlayerDataStoredTest, ProgressComesBackAfterARestartButModeAndBestTimesDoNot) {
  TempDirectory save;
  {
    // The inner scope ends the first session before the second begins. No frame is run in it, so
    // the changes reach the disk through the shutdown in the destructor of GameServices.
    GameServices first(CRASHLINE_ASSETS_DIR, Language::English, save.Path());
    PlayerData& player = PlayerData::Instance();
    player.RefreshAllLevels(2, 1, true);
    player.SetCurrnetMode("Challenge");
    player.SetTimedic({{2, 40.0f}});
    player.SetIsFinishedBeginnersTutorial(true);
    player.SetNewestLevel(3);
  }
  GameServices second(CRASHLINE_ASSETS_DIR, Language::English, save.Path());
  PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.NewestLevel(), 3);
  EXPECT_EQ(player.GetLevelStr(2), "2_1_1");
  EXPECT_TRUE(player.IsFinishedBeginnersTutorial());
  // The mode and the best times were set in the first session as well, but a new session starts
  // without them.
  EXPECT_EQ(player.CurrnetMode(), "");
  EXPECT_TRUE(player.Timedic().empty());
}

TEST_F(PlayerDataTest, TheOneInstanceLivesInThePersistentSceneAndASecondRemovesItself) {
  PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.Object().Name(), "Singleton of PlayerData");
  EXPECT_EQ(&player.Object().GetScene(), &m_Services.World.PersistentScene());
  EXPECT_EQ(&PlayerData::Instance(), &player);

  Scene& level = m_Services.World.CreateScene("Level");
  SceneObject& other = m_Services.World.CreateObjectInScene("Other", level);
  // The instance already exists, so the newcomer is marked as destroyed by the time AddComponent
  // returns, and the pointer is used only to check that.
  PlayerData* second = other.AddComponent<PlayerData>();
  EXPECT_TRUE(second->IsDestroyed());
  // The instance belongs to the persistent scene, so unloading the level must not take it along.
  m_Services.World.UnloadScene(level);
  m_Services.RunFrames(1);
  EXPECT_EQ(PlayerData::InstanceOrNull(), &player) << "the instance survives the scene change";
}

TEST_F(PlayerDataTest, AnObjectCarryingPlayerDataInAnySceneIsTakenAsTheInstance) {
  Scene& level = m_Services.World.CreateScene("Level");
  SceneObject& holder = m_Services.World.CreateObjectInScene("Progress", level);
  // Instance() hasn't been called yet in this world, so the component placed here is the first.
  // The later call adopts it and moves the whole object that carries it to the persistent scene,
  // where a level change can't remove it.
  PlayerData* placed = holder.AddComponent<PlayerData>();
  EXPECT_EQ(&PlayerData::Instance(), placed);
  EXPECT_EQ(&holder.GetScene(), &m_Services.World.PersistentScene());
}

}  // namespace
}  // namespace crash
