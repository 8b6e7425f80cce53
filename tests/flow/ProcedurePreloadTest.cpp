// The preload waits for exactly its own items, in whatever order they come, and a failed item
// ends the wait with a message naming the file.

#include "flow/ProcedurePreload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "data/AssetFolder.h"
#include "data/GameServicesFixture.h"
#include "flow/FatalLoadFailure.h"
#include "flow/GameRun.h"
#include "flow/ProcedureChangeScene.h"
#include "platform/engine/Log.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDataTableSuccessEventArgs.h"
#include "platform/framework/LoadDictionarySuccessEventArgs.h"

namespace crash {
namespace {

/// One item the preload waits for: the configuration (index 0) or a table.
struct Item {
  // Selects both the asset folder and the type of notification sent for the item.
  bool IsConfig;
  std::string Name;
};

// The table names come from the procedure's own list, so a table added there joins these tests by
// itself. The configuration comes first, which puts the first table at index 1.
std::vector<Item> AllItems() {
  std::vector<Item> items{{true, "DefaultConfig"}};
  for (std::string_view table : ProcedurePreload::DataTableNames) items.push_back({false, std::string(table)});
  return items;
}

/// The preload entered over services whose configuration and tables are in memory already, with
/// the loads it asks for held back, so the test decides which notification arrives when.
class ProcedurePreloadTest : public ::testing::Test {
 protected:
  // The failure message is static and outlives a test, so it is cleared here and again in the
  // destructor. Otherwise one test's failure would be seen by the next.
  ProcedurePreloadTest() {
    FatalLoadFailure::Reset();
    FrameworkRoot& framework = *m_Services.Framework;
    framework.Config().ReadData("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 100, nullptr);
    framework.Config().Update();
    m_Services.LoadTables();
    framework.Event().Update();  // the notifications of those loads reach nobody
    std::vector<std::unique_ptr<Procedure>> procedures;
    procedures.push_back(std::make_unique<ProcedurePreload>());
    procedures.push_back(std::make_unique<ProcedureChangeScene>());
    framework.Procedure().Initialize(std::move(procedures));
    framework.Procedure().Start<ProcedurePreload>();
  }
  ~ProcedurePreloadTest() override { FatalLoadFailure::Reset(); }

  ProcedureMachine& Machine() { return m_Services.Framework->Procedure(); }
  // The procedure's address is the user data by which it tells its own loads from those of others.
  const void* Preload() { return Machine().GetProcedure<ProcedurePreload>(); }

  // Builds the result a loader would report and queues it as an event of type E. Nothing reaches
  // the preload until the bus is updated, so several items can be queued and delivered together.
  template <class E>
  void Fire(const Item& item, const void* userData, std::string error = {}) {
    AssetLoadResult result;
    result.Name = item.Name;
    result.AssetName = item.IsConfig ? "Assets/GameMain/Configs/" + item.Name + ".txt"
                                     : "Assets/GameMain/DataTables/" + item.Name + ".txt";
    result.UserData = userData;
    result.ErrorMessage = std::move(error);
    m_Services.Framework->Event().Fire(this, E::Create(result));
  }
  void Arrive(const Item& item, const void* userData) {
    if (item.IsConfig) {
      Fire<LoadConfigSuccessEventArgs>(item, userData);
    } else {
      Fire<LoadDataTableSuccessEventArgs>(item, userData);
    }
  }
  /// One framework update as far as the preload sees it: the bus, then the procedure.
  void Update() {
    // The bus goes first so that an item delivered now already counts when the procedure checks
    // its list. In the opposite order the scene change would come one update after the last item,
    // and the order test would fail.
    m_Services.Framework->Event().Update();
    Machine().Update(1.0f / 60.0f, 1.0f / 60.0f);
  }

  LogCapture m_Log;
  GameServices m_Services;
};

TEST_F(ProcedurePreloadTest, EveryItemHasItsKeyAndStartsUnloaded) {
  // One configuration and seven tables make the eight keys, each built from a kind prefix and the
  // item's name.
  const auto& flags = Machine().GetProcedure<ProcedurePreload>()->LoadedFlags();
  EXPECT_EQ(flags.size(), 8u);
  for (const char* key : {"Config.DefaultConfig", "DataTable.Scene", "DataTable.Music", "DataTable.UIForm",
                          "DataTable.UISound", "DataTable.Sound", "DataTable.Entity", "DataTable.Medal"}) {
    // Asserted before the lookup below, because at() throws on a missing key.
    ASSERT_TRUE(flags.count(key)) << key;
    EXPECT_FALSE(flags.at(key)) << key;
  }
}

TEST_F(ProcedurePreloadTest, ItMovesOnInTheFirstUpdateAfterTheLastItemWhateverTheOrder) {
  // The listed order, its reverse and 24 shuffles make 26 orders. The generator has a fixed seed,
  // so a failing order comes back on the next run with the same standard library.
  std::vector<std::vector<Item>> orders{AllItems()};
  orders.push_back(AllItems());
  std::reverse(orders.back().begin(), orders.back().end());
  std::mt19937 shuffle(20240611);
  for (int i = 0; i < 24; ++i) {
    orders.push_back(AllItems());
    std::shuffle(orders.back().begin(), orders.back().end(), shuffle);
  }
  for (const std::vector<Item>& order : orders) {
    // Entering again must set the flags back to unloaded. If they stayed set from the previous
    // order, the change would already come after the first item.
    Machine().ChangeProcedure(typeid(ProcedurePreload));
    for (std::size_t i = 0; i < order.size(); ++i) {
      Arrive(order[i], Preload());
      Update();
      // With eight items this is true only at i = 7, so the check below catches a change that
      // comes too early as well as one that does not come.
      const bool last = i + 1 == order.size();
      ASSERT_EQ(Machine().IsCurrent<ProcedureChangeScene>(), last) << "after " << order[i].Name << ", item " << i;
    }
    EXPECT_EQ(Machine().GetData("NextSceneId"), 1);
  }
}

TEST_F(ProcedurePreloadTest, NotificationsOfOtherLoadersAndOfDictionariesAreNotItsOwn) {
  // The right items with the wrong user data: the test's address stands where the preload's own
  // would be.
  for (const Item& item : AllItems()) Arrive(item, this);
  // The reverse case: the user data is the preload's, but a dictionary is not on its list.
  Fire<LoadDictionarySuccessEventArgs>({false, "Default"}, Preload());
  Update();
  // A second update also catches a change that would come one update late.
  Update();
  EXPECT_TRUE(Machine().IsCurrent<ProcedurePreload>());
}

TEST_F(ProcedurePreloadTest, AFailedItemIsReportedWithItsFileAndLineAndTheWaitEnds) {
  const std::vector<Item> items = AllItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Index 2 is the second table, Music. The other seven items arrive normally, so the failed one
    // is the sole reason for not moving on.
    if (i == 2) {
      Fire<LoadDataTableFailureEventArgs>(items[i], Preload(),
                                          "Assets/GameMain/DataTables/Music.txt: line 5: column 1 is not an int");
    } else {
      Arrive(items[i], Preload());
    }
  }
  Update();
  Update();
  EXPECT_TRUE(Machine().IsCurrent<ProcedurePreload>());
  // Asserted because the next line dereferences the optional.
  ASSERT_TRUE(FatalLoadFailure::Message().has_value());
  EXPECT_NE(FatalLoadFailure::Message()->find("Assets/GameMain/DataTables/Music.txt: line 5"), std::string::npos);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Error, "Can not load data table 'Music'"));
}

TEST_F(ProcedurePreloadTest, LeavingDropsEveryHandler) {
  EventBus& bus = m_Services.Framework->Event();
  // Shows that a handler was there to begin with; without this the zero counts below would prove
  // little.
  EXPECT_EQ(bus.HandlerCount(LoadConfigSuccessEventArgs::EventId()), 1);
  Machine().ChangeProcedure(typeid(ProcedureChangeScene));
  for (int id : {LoadConfigSuccessEventArgs::EventId(), LoadConfigFailureEventArgs::EventId(),
                 LoadDataTableSuccessEventArgs::EventId(), LoadDataTableFailureEventArgs::EventId(),
                 LoadDictionarySuccessEventArgs::EventId()})
    EXPECT_EQ(bus.HandlerCount(id), 0) << EventClassName(id);
}

/// The whole game over a copy of the assets with one file damaged.
TEST(PreloadFailureTest, ADamagedConfigurationOrTableStopsTheStartWithItsFileAndLine) {
  const struct {
    const char* File;
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"DataTables/Scene.txt", "#\tScene\n\t1\t\tMenu\t2\n\tfour\t\tGame\t2\n", "Assets/GameMain/DataTables/Scene.txt"},
      {"Configs/DefaultConfig.txt", "#\tconfig\n\tScene.Menu\t1\n", "Assets/GameMain/Configs/DefaultConfig.txt: line 2"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // A new copy for each case, so the damage of one does not carry over into the next.
    AssetFolder assets(true);
    assets.Write(c.File, c.Text);
    GameRun run(assets.Root());
    // Stops the test when no failure appears, since the lines below dereference it.
    ASSERT_TRUE(run.RunUntil([&] { return run.Game->Failure().has_value(); })) << LogText(log);
    EXPECT_NE(run.Game->Failure()->find(c.Expected), std::string::npos) << *run.Game->Failure();
    EXPECT_NE(run.Game->Failure()->find("line"), std::string::npos) << *run.Game->Failure();
    // Running on for 30 frames shows that the game stays in the preload after the failure and does
    // not move on late.
    run.RunFrames(30);
    EXPECT_TRUE(run.Machine().IsCurrent<ProcedurePreload>()) << c.File;
  }
}

}  // namespace
}  // namespace crash
