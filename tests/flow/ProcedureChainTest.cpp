// The start-up chain as a player's first launch walks it, with the real assets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "flow/GameRun.h"
#include "flow/ProcedureChangeScene.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"
#include "flow/SurvivalGame.h"
#include "platform/engine/Log.h"
#include "platform/framework/OpenUIFormFailureEventArgs.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"

namespace crash {
namespace {

/// Every form the game asked to open, by asset name, with the user data it gave.
class FormRequests {
 public:
  // Success and failure are both listened to, so a request is recorded whether or not the form
  // could be opened.
  explicit FormRequests(EventBus& bus) : m_Bus(bus) {
    m_Bus.Subscribe(OpenUIFormSuccessEventArgs::EventId(), EventHandler(this, &FormRequests::OnOpened));
    m_Bus.Subscribe(OpenUIFormFailureEventArgs::EventId(), EventHandler(this, &FormRequests::OnFailed));
  }
  // The handlers point at this object, so they have to leave the bus before it goes. They are
  // matched by object and method, which is why the same pairs are built again here.
  ~FormRequests() {
    m_Bus.Unsubscribe(OpenUIFormSuccessEventArgs::EventId(), EventHandler(this, &FormRequests::OnOpened));
    m_Bus.Unsubscribe(OpenUIFormFailureEventArgs::EventId(), EventHandler(this, &FormRequests::OnFailed));
  }

  struct Request {
    std::string AssetName;
    // Used as an identity and compared by address; it is not dereferenced here.
    const void* UserData;
  };
  std::vector<Request> Requests;

  // Expands a short name to the full asset path, so "MenuForm" matches
  // "Assets/GameMain/UI/UIForms/MenuForm.tmpl". The user data must match too, which ties the
  // request to the procedure that made it.
  bool Asked(const std::string& form, const void* userData) const {
    for (const Request& r : Requests)
      if (r.AssetName == "Assets/GameMain/UI/UIForms/" + form + ".tmpl" && r.UserData == userData) return true;
    return false;
  }

 private:
  void OnOpened(EventSender, const GameEventArgs& e) {
    // The unchecked cast relies on this handler being subscribed under the success event's id
    // alone.
    const auto& opened = static_cast<const OpenUIFormSuccessEventArgs&>(e);
    Requests.push_back({opened.UIFormAssetName, opened.UserData});
  }
  void OnFailed(EventSender, const GameEventArgs& e) {
    const auto& failed = static_cast<const OpenUIFormFailureEventArgs&>(e);
    Requests.push_back({failed.UIFormAssetName, failed.UserData});
  }

  EventBus& m_Bus;
};

class ProcedureChainTest : public ::testing::Test {
 protected:
  // Declared before the game so that start-up messages are captured. The form requests come last
  // because they need the game's event bus, both when they are built and when they unsubscribe.
  LogCapture m_Log;
  GameRun m_Run;
  FormRequests m_Forms{m_Run.Framework().Event()};
};

TEST_F(ProcedureChainTest, AFirstLaunchWalksToTheMenuAndNamesTheNewestLevel) {
  ASSERT_TRUE(m_Run.RunUntilIn<ProcedureMenu>()) << LogText(m_Log);
  // The list starts at the splash because Visited notes the procedure a frame ends in; one that is
  // entered and left within the same frame leaves no entry.
  EXPECT_EQ(m_Run.Visited, (std::vector<std::string>{"ProcedureSplash", "ProcedureCheckVersion", "ProcedurePreload",
                                                     "ProcedureChangeScene", "ProcedureMenu"}));
  EXPECT_EQ(m_Run.Machine().GetData("NextSceneId"), 1);
  EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "Menu流程"));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "最远关卡1"));
  EXPECT_TRUE(m_Run.Framework().Scene().SceneIsLoaded("Assets/GameMain/Scenes/Menu.scene"));
  ASSERT_NE(m_Run.World.Find("Main Camera"), nullptr);
  // The menu is reached at the end of a frame; one more frame lets the opening of its form be
  // reported through the bus.
  m_Run.RunFrames(1);
  EXPECT_TRUE(m_Forms.Asked("MenuForm", &m_Run.Get<ProcedureMenu>()));
  EXPECT_FALSE(m_Forms.Asked("LoadForm", &m_Run.Get<ProcedureChangeScene>())) << "the menu scene shows no load form";
  EXPECT_FALSE(m_Run.Game->Failure().has_value()) << LogText(m_Log);
}

TEST_F(ProcedureChainTest, StartingAGameStoresTheGameSceneAndTheSurvivalModeAndShowsTheLoadForm) {
  ASSERT_TRUE(m_Run.RunUntilIn<ProcedureMenu>());
  m_Run.Get<ProcedureMenu>().StartGame();
  ASSERT_TRUE(m_Run.RunUntilIn<ProcedureChangeScene>());
  EXPECT_EQ(m_Run.Machine().GetData("NextSceneId"), 4);
  // The fallback is -1, so reading 0 proves that the mode was stored and not merely defaulted.
  EXPECT_EQ(m_Run.Machine().GetData("GameMode", -1), 0);
  ASSERT_TRUE(m_Run.RunUntilIn<ProcedureMain>()) << LogText(m_Log);
  EXPECT_TRUE(m_Forms.Asked("LoadForm", &m_Run.Get<ProcedureChangeScene>()));
  EXPECT_FLOAT_EQ(m_Run.Get<ProcedureChangeScene>().LoadProgress, 1.0f);
  EXPECT_FALSE(m_Run.Framework().Scene().SceneIsLoaded("Assets/GameMain/Scenes/Menu.scene"));
  EXPECT_TRUE(m_Run.Framework().Scene().SceneIsLoaded("Assets/GameMain/Scenes/Game.scene"));
  ASSERT_NE(m_Run.World.Find("MainGameCamera"), nullptr);
  m_Run.RunFrames(1);
  EXPECT_TRUE(m_Forms.Asked("GameForm", &m_Run.Get<ProcedureMain>()));
  EXPECT_TRUE(m_Log.Contains(LogLevel::Info, "当前的关卡为：1"));
}

TEST_F(ProcedureChainTest, GoingBackToTheMenuReturnsToTheMenuScene) {
  ASSERT_TRUE(m_Run.RunUntilIn<ProcedureMenu>());
  m_Run.Get<ProcedureMenu>().StartGame();
  ASSERT_TRUE(m_Run.RunUntilIn<ProcedureMain>()) << LogText(m_Log);
  m_Run.Get<ProcedureMain>().GotoMenu();
  // Cleared after the request and before the next frame. ProcedureMain is missing from the
  // expected list, so the first frame after GotoMenu must already end in the scene change.
  m_Run.Visited.clear();
  ASSERT_TRUE(m_Run.RunUntilIn<ProcedureMenu>());
  EXPECT_EQ(m_Run.Visited, (std::vector<std::string>{"ProcedureChangeScene", "ProcedureMenu"}));
  EXPECT_EQ(m_Run.Machine().GetData("NextSceneId"), 1);
  // The message is logged on entering the menu: once after start-up and once after the way back.
  EXPECT_EQ(m_Log.Count("Menu流程"), 2);
}

}  // namespace
}  // namespace crash
