/*
 * Runs the menu procedure inside a real procedure machine and checks what it logs, which form it
 * opens and what it hands to the scene change. The fixture enters the menu in its constructor, so
 * each test begins there. A start takes two steps: StartGame() records the request and the next
 * Update() acts on it. Challenge requests travel over the event bus with immediate delivery, so
 * they have taken effect before the test's next statement.
 */
#include "flow/ProcedureMenu.h"

#include <gtest/gtest.h>

#include <set>

#include "data/GameServicesFixture.h"
#include "data/PlayerData.h"
#include "flow/EventChallengeGame.h"
#include "flow/ProcedureChangeScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace crash {
namespace {

/// The menu over services holding the shipped configuration and tables.
class ProcedureMenuTest : public ::testing::Test {
 protected:
  ProcedureMenuTest() {
    FrameworkRoot& framework = *m_Services.Framework;
    // Configuration, tables and the UI group come before Start, because entering the menu logs and
    // opens its form at once, without waiting for an update.
    framework.Config().ReadData("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 100, nullptr);
    framework.Config().Update();
    m_Services.LoadTables();
    framework.UI().AddUIGroup("Main");
    std::vector<std::unique_ptr<Procedure>> procedures;
    procedures.push_back(std::make_unique<ProcedureMenu>());
    procedures.push_back(std::make_unique<ProcedureChangeScene>());
    framework.Procedure().Initialize(std::move(procedures));
    framework.Procedure().Start<ProcedureMenu>();
  }

  ProcedureMachine& Machine() { return m_Services.Framework->Procedure(); }
  ProcedureMenu& Menu() { return *Machine().GetProcedure<ProcedureMenu>(); }
  void ChallengeButton() { m_Services.Framework->Event().FireNow(this, ReferencePool::Acquire<EventChallengeGame>()); }
  void EnterMenuAgain() { Machine().ChangeProcedure(typeid(ProcedureMenu)); }
  void Update() { Machine().Update(1.0f / 60.0f, 1.0f / 60.0f); }

  // Declared before the services, so it is constructed first and outlives them.
  LogCapture m_Log;
  GameServices m_Services;
};

TEST_F(ProcedureMenuTest, EnteringLogsTheMenuAndTheNewestLevelAndOpensTheMenuForm) {
  EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "Menu流程"));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "最远关卡1"));
  EXPECT_TRUE(m_Services.Framework->UI().IsLoadingUIForm("Assets/GameMain/UI/UIForms/MenuForm.tmpl"));
  Update();
  EXPECT_TRUE(Machine().IsCurrent<ProcedureMenu>()) << "nothing starts without a request";
}

TEST_F(ProcedureMenuTest, AStartStoresTheGameSceneAndTheSurvivalModeAndKeepsThePickedLevel) {
  PlayerData::Instance().CurrentLevel = 5;
  Menu().StartGame();
  Update();
  EXPECT_TRUE(Machine().IsCurrent<ProcedureChangeScene>());
  EXPECT_EQ(Machine().GetData("NextSceneId"), 4);
  // The fallback of -1 keeps a missing entry from passing for mode 0.
  EXPECT_EQ(Machine().GetData("GameMode", -1), 0);
  EXPECT_EQ(PlayerData::Instance().CurrentLevel, 5);
  EnterMenuAgain();
  Update();
  EXPECT_TRUE(Machine().IsCurrent<ProcedureMenu>()) << "every entry clears the start request";
}

TEST_F(ProcedureMenuTest, AChallengeStartPicksALevelFromOneToSevenOverManySeeds) {
  std::set<int> levels;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    Random::InitState(seed);
    // The previous pass ended in the scene change, where the challenge event has no handler, so
    // the menu must be entered again before the button is pressed.
    EnterMenuAgain();
    ChallengeButton();
    EXPECT_TRUE(Menu().IsChallengeGame);
    Menu().StartGame();
    Update();
    const int level = PlayerData::Instance().CurrentLevel;
    ASSERT_GE(level, 1) << "seed " << seed;
    ASSERT_LE(level, 7) << "seed " << seed;
    levels.insert(level);
    EXPECT_FALSE(Menu().IsChallengeGame) << "a start uses the challenge up";
  }
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ProcedureMenuTest, AChallengeRequestWaitsForTheNextStartEvenAcrossMenuVisits) {
  ChallengeButton();
  EnterMenuAgain();
  // Level 8 lies outside the challenge range of 1 to 7, so a result of at most 7 shows that the
  // level was picked anew and not kept.
  PlayerData::Instance().CurrentLevel = 8;
  Menu().StartGame();
  Update();
  EXPECT_LE(PlayerData::Instance().CurrentLevel, 7);
}

TEST_F(ProcedureMenuTest, AChallengeOutsideTheMenuReachesNobody) {
  Menu().StartGame();
  Update();
  ASSERT_TRUE(Machine().IsCurrent<ProcedureChangeScene>());
  ChallengeButton();
  EXPECT_FALSE(Menu().IsChallengeGame);
  EXPECT_EQ(m_Services.Framework->Event().HandlerCount(EventChallengeGame::EventId()), 0);
}

}  // namespace
}  // namespace crash
