// The requests the result and pause forms hand the main procedure, each carried out in the
// frame after it was made.

#include "flow/ProcedureMain.h"

#include <gtest/gtest.h>

#include "data/AssetFolder.h"
#include "data/GameServicesFixture.h"
#include "data/PlayerData.h"
#include "flow/EventReLife.h"
#include "flow/ProcedureChangeScene.h"
#include "flow/TestForms.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataNodeTree.h"

namespace crash {
namespace {

class ProcedureMainTest : public ::testing::Test {
 protected:
  // The asset folder is declared before the services because its root is passed to them here.
  ProcedureMainTest() : m_Services(m_Assets.Root()) {
    WriteTestFormLayout<ProcedureMain>(m_Assets, "GameForm");
    FrameworkRoot& framework = *m_Services.Framework;
    // Configuration, tables and UI groups are prepared before Start, since entering the main
    // procedure immediately starts a game mode and opens a form.
    framework.Config().ReadData("DefaultConfig", "Assets/GameMain/Configs/DefaultConfig.txt", 100, nullptr);
    framework.Config().Update();
    m_Services.LoadTables();
    for (const char* group : {"Main", "Popup", "Top"}) framework.UI().AddUIGroup(group);
    std::vector<std::unique_ptr<Procedure>> procedures;
    procedures.push_back(std::make_unique<ProcedureMain>());
    procedures.push_back(std::make_unique<ProcedureChangeScene>());
    framework.Procedure().Initialize(std::move(procedures));
    // Has to be set before Start: the game mode is chosen from this value while the procedure is
    // being entered.
    framework.Procedure().SetData("GameMode", 0);
    framework.Procedure().Start<ProcedureMain>();
    m_Services.RunFrames(2);  // the game form opens and the procedure hears of it
  }

  ProcedureMachine& Machine() { return m_Services.Framework->Procedure(); }
  ProcedureMain& Main() { return *Machine().GetProcedure<ProcedureMain>(); }
  UIFormService& UI() { return m_Services.Framework->UI(); }
  DataNodeTree& Nodes() { return m_Services.Framework->DataNode(); }
  Time& GameTime() { return m_Services.World.GetTime(); }
  // The fallback of -1 keeps a missing node apart from a revive point that was reset to 0.
  int ReLifePointIndex() { return Nodes().Get<int>("DataNode.ReLifePointIndex", -1); }

  /// Runs the frame that carries the request out and the frames in which the new form opens.
  void CarryOut() { m_Services.RunFrames(2); }

  AssetFolder m_Assets{true};
  GameServices m_Services;
  LogCapture m_Log;
};

TEST_F(ProcedureMainTest, EnteringStartsTheGameModeAndOpensTheGameForm) {
  EXPECT_NE(Main().CurrentGame(), nullptr);
  // 0 stands for no form, so this is checked before the id is looked up.
  ASSERT_NE(Main().GameForm(), 0);
  EXPECT_TRUE(UI().HasUIForm(Main().GameForm()));
  EXPECT_EQ(m_Services.Framework->Event().HandlerCount(EventReLife::EventId()), 1);
}

TEST_F(ProcedureMainTest, EachReplayRequestBringsANewGameFormAndGameMode) {
  const struct {
    const char* Request;
    // A pointer to member lets one loop set and read back a different request flag in each row.
    bool ProcedureMain::*Flag;
    bool ResetsRevivePoint;
    bool RestoresTimeScale;
  } cases[] = {
      {"restart", &ProcedureMain::_isRestartGame, true, true},
      {"revive", &ProcedureMain::isReLife, false, true},
      {"next level", &ProcedureMain::IsNextGame, false, false},
      {"next challenge", &ProcedureMain::IsNextChallengeGame, false, false},
  };
  for (const auto& c : cases) {
    const int oldForm = Main().GameForm();
    // Set again for every row because some requests change it. From 3 the next level is 4, which
    // still leads to a game and not to the menu.
    PlayerData::Instance().CurrentLevel = 3;
    // The 2 here and the 0.2 below differ from the reset values 0 and 1, so each row shows whether
    // its request touched them.
    Nodes().Set("DataNode.ReLifePointIndex", 2);
    GameTime().SetTimeScale(0.2f);
    // The log keeps growing over the rows, so the start message is counted relative to this value.
    const int startsBefore = m_Log.Count("当前的关卡为：");
    Main().*c.Flag = true;
    CarryOut();
    // The procedure clears the flag itself; if it stayed set, the game would be replayed in every
    // following frame.
    EXPECT_FALSE(Main().*c.Flag) << c.Request;
    EXPECT_TRUE(Machine().IsCurrent<ProcedureMain>()) << c.Request;
    EXPECT_FALSE(UI().HasUIForm(oldForm)) << c.Request << ": the old game form is closed";
    EXPECT_NE(Main().GameForm(), 0) << c.Request;
    EXPECT_TRUE(UI().HasUIForm(Main().GameForm())) << c.Request;
    EXPECT_EQ(m_Log.Count("当前的关卡为："), startsBefore + 1) << c.Request << ": the game mode starts again";
    EXPECT_EQ(ReLifePointIndex(), c.ResetsRevivePoint ? 0 : 2) << c.Request;
    EXPECT_FLOAT_EQ(GameTime().TimeScale(), c.RestoresTimeScale ? 1.0f : 0.2f) << c.Request;
    // The old game mode must unsubscribe before the new one subscribes. Two handlers here would
    // mean that the old one is still listening, and none that the new one is deaf to a re-life.
    EXPECT_EQ(m_Services.Framework->Event().HandlerCount(EventReLife::EventId()), 1) << c.Request;
  }
  EXPECT_FALSE(m_Log.Contains(LogLevel::Error, "")) << "no double subscription, no second close";
}

TEST_F(ProcedureMainTest, TheNextLevelAdvancesTheCurrentLevel) {
  PlayerData::Instance().CurrentLevel = 3;
  Main().IsNextGame = true;
  CarryOut();
  EXPECT_EQ(PlayerData::Instance().CurrentLevel, 4);
  EXPECT_TRUE(Machine().IsCurrent<ProcedureMain>());
}

TEST_F(ProcedureMainTest, TheNextChallengeLevelIsFromOneToSeven) {
  // The resulting level may differ from pass to pass, so the request is repeated to test the
  // range. Starting from 8, outside the range, makes a level that was left unchanged fail.
  for (int i = 0; i < 50; ++i) {
    PlayerData::Instance().CurrentLevel = 8;
    Main().IsNextChallengeGame = true;
    CarryOut();
    EXPECT_GE(PlayerData::Instance().CurrentLevel, 1);
    EXPECT_LE(PlayerData::Instance().CurrentLevel, 7);
  }
}

TEST_F(ProcedureMainTest, ContinuingAfterTheEighthLevelGoesBackToTheMenu) {
  PlayerData::Instance().CurrentLevel = 8;
  const int form = Main().GameForm();
  Main().IsNextGame = true;
  // A single frame is run so that the check sees the scene change just entered; a second frame
  // would already update it.
  m_Services.RunFrames(1);
  EXPECT_TRUE(Machine().IsCurrent<ProcedureChangeScene>());
  EXPECT_EQ(Machine().GetData("NextSceneId"), 1);
  // The level is raised before the limit is tested, so it stays at 9 even though no ninth level is
  // played.
  EXPECT_EQ(PlayerData::Instance().CurrentLevel, 9);
  EXPECT_FALSE(UI().HasUIForm(form));
  EXPECT_EQ(m_Services.Framework->Event().HandlerCount(EventReLife::EventId()), 0) << "the game mode has shut down";
}

TEST_F(ProcedureMainTest, GoingToTheMenuClosesTheGameFormAtOnceAndChangesSceneAtTheNextUpdate) {
  const int form = Main().GameForm();
  Main()._isRestartGame = false;
  // The request works in two halves: the form is closed inside this call, while the procedure
  // changes in the next update. Code running between the two must not rely on the form.
  Main().GotoMenu();
  EXPECT_FALSE(UI().HasUIForm(form));
  EXPECT_TRUE(Machine().IsCurrent<ProcedureMain>());
  m_Services.RunFrames(1);
  EXPECT_TRUE(Machine().IsCurrent<ProcedureChangeScene>());
  EXPECT_EQ(Machine().GetData("NextSceneId"), 1);
  EXPECT_EQ(Main().CurrentGame(), nullptr);
}

TEST_F(ProcedureMainTest, AGameModeThatIsNotRegisteredPlaysNothing) {
  // The mode is read on entering, so the procedure is left, the value changed, and the procedure
  // entered again.
  Machine().ChangeProcedure(typeid(ProcedureChangeScene));
  Machine().SetData("GameMode", 1);
  Machine().ChangeProcedure(typeid(ProcedureMain));
  EXPECT_EQ(Main().CurrentGame(), nullptr);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, "no game mode 1"));
  // A restart with no current game has to be survived too: the procedure stays where it is even
  // though there is no game mode to shut down.
  Main()._isRestartGame = true;
  CarryOut();
  EXPECT_TRUE(Machine().IsCurrent<ProcedureMain>());
}

}  // namespace
}  // namespace crash
