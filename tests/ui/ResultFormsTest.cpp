// The forms over a ride's end and pause: what each button asks of the main procedure, the game's
// time scale, the result character, the rider's remains, the riding sounds, and the video
// failure notice over the lose form.

#include <gtest/gtest.h>

#include "GameFormsWorld.h"
#include "ads/NativeMsgReceiver.h"
#include "data/Constant.h"
#include "data/SoundExtension.h"
#include "flow/EventReLife.h"
#include "flow/EventReStart.h"
#include "flow/ProcedureMain.h"
#include "platform/framework/SoundService.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetText.h"
#include "ui/AdFailForm.h"
#include "ui/FormSounds.h"
#include "ui/LoseForm.h"
#include "ui/PauseForm.h"
#include "ui/WinForm.h"

namespace crash {
namespace {

using test::GameFormsWorld;

class ResultFormsTest : public ::testing::Test {
 protected:
  // `resultMan` binds to an object that `w` creates, so `w` must stay declared before it. Members
  // are initialised in declaration order, not in the order written here.
  ResultFormsTest() : resultMan(w.AddResultMan()) {}

  /// The halves of a cut rider, and the rider thrown off its vehicle.
  void AddCrashedRider() {
    // The vehicle and the rider start without a parent, so a later `rider->Parent() == vehicle`
    // can only come from the form putting the rider back.
    w.World().CreateObject("Upper_Hull");
    w.World().CreateObject("Lower_Hull");
    vehicle = &w.AddTagged("MyBike", "Player");
    rider = &w.AddTagged("Rider", "Person");
  }
  // Runs one frame before looking, since the halves are still to be found until the frame ends.
  // That frame also sends out queued events, and the tests that count events after this call
  // depend on it.
  bool HalvesGoneAtFrameEnd() {
    w.Step();
    return !w.World().Find("Upper_Hull") && !w.World().Find("Lower_Hull");
  }

  GameFormsWorld w;
  Animator& resultMan;
  // Its request flags stay set once a form has raised them. Tests that open a second form
  // therefore hand it a `ProcedureMain` of its own.
  ProcedureMain procedure;
  SceneObject* vehicle = nullptr;
  SceneObject* rider = nullptr;
};

TEST_F(ResultFormsTest, PauseShowsAtOnceAndContinueStartsTheGameAgain) {
  w.World().GetTime().SetTimeScale(0);
  PauseForm* pause = w.Open<PauseForm>(UIFormId::PauseForm, &procedure);
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->CanvasGroup()->Alpha, 1.0f) << "shown although game time stands still";
  w.Press(*pause, "OnContinueClick");
  EXPECT_FALSE(w.IsOpen(UIFormId::PauseForm));
  EXPECT_EQ(w.World().GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(procedure._isRestartGame);
}

TEST_F(ResultFormsTest, PauseRestartLeavesTheGameStoppedForTheMainProcedure) {
  AddCrashedRider();
  // Subscribes on construction, so it has to exist before the press that queues the event.
  GameFormsWorld::Counter<EventReStart> restarts;
  w.World().GetTime().SetTimeScale(0);
  PauseForm* pause = w.Open<PauseForm>(UIFormId::PauseForm, &procedure);
  w.Press(*pause, "OnRestartClick");
  EXPECT_FALSE(w.IsOpen(UIFormId::PauseForm));
  EXPECT_TRUE(procedure._isRestartGame);
  w.Step();  // the queued event goes out in the next frame
  // Restart, unlike continue, does not set the scale back to 1; the game stays stopped until the
  // main procedure acts on its flag.
  EXPECT_EQ(w.World().GetTime().TimeScale(), 0.0f);
  EXPECT_EQ(restarts.Fired, 1);
  EXPECT_TRUE(HalvesGoneAtFrameEnd());
}

TEST_F(ResultFormsTest, PauseMenuAndCloseButtonsStartTheGameAgain) {
  for (const char* handler : {"OnMainFormClick", "OnClose"}) {
    // Stopped anew in each round, because the previous button has set the scale to 1 and the check
    // below would pass without the form doing anything.
    w.World().GetTime().SetTimeScale(0);
    PauseForm* pause = w.Open<PauseForm>(UIFormId::PauseForm, &procedure);
    ASSERT_NE(pause, nullptr) << handler;
    w.Press(*pause, handler);
    EXPECT_FALSE(w.IsOpen(UIFormId::PauseForm)) << handler;
    EXPECT_EQ(w.World().GetTime().TimeScale(), 1.0f) << handler;
  }
}

TEST_F(ResultFormsTest, WinContinueGoesToTheNextLevelOrTheNextChallenge) {
  const std::pair<const char*, bool> cases[] = {{"Surival", false}, {"Challenge", true}};
  for (const auto& [mode, challenge] : cases) {
    // A new procedure per mode, so the flag raised in the first round cannot show up in the
    // second.
    ProcedureMain main;
    w.Player().SetCurrnetMode(mode);
    WinForm* win = w.Open<WinForm>(UIFormId::WinForm, &main);
    ASSERT_NE(win, nullptr) << mode;
    EXPECT_TRUE(resultMan.GetBool("Win")) << mode;
    w.Press(*win, "OnContinueButtonClick");
    EXPECT_EQ(main.IsNextGame, !challenge) << mode;
    EXPECT_EQ(main.IsNextChallengeGame, challenge) << mode;
    EXPECT_FALSE(resultMan.GetBool("Win")) << mode;
    EXPECT_FALSE(w.IsOpen(UIFormId::WinForm)) << mode;
  }
}

TEST_F(ResultFormsTest, TheWinFormOffersANextLevelOnlyWhereThereIsOne) {
  struct Case {
    const char* Mode;
    int Level;
    bool Continue;
  };
  // Level 3 has a successor and `MAX_LEVEL` has none, but a challenge goes on whatever the level.
  // The last case follows the one without a continue button, so the button must come back and the
  // back button must leave the middle again.
  const Case cases[] = {{"Surival", 3, true}, {"Surival", PlayerData::MAX_LEVEL, false}, {"Challenge", PlayerData::MAX_LEVEL, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Mode) + " " + std::to_string(c.Level));
    w.Player().SetCurrnetMode(c.Mode);
    w.Player().CurrentLevel = c.Level;
    WinForm* win = w.Open<WinForm>(UIFormId::WinForm, &procedure);
    ASSERT_NE(win, nullptr);
    SceneObject* next = win->Object().FindChild("Panel/ContinueButton");
    SceneObject* back = win->Object().FindChild("Panel/BackButton");
    ASSERT_TRUE(next && back);
    EXPECT_EQ(next->ActiveInHierarchy(), c.Continue);
    // Checks both directions: x is exactly 0 when the back button is alone, and anything but 0
    // when the continue button is beside it.
    EXPECT_EQ(back->GetComponent<WidgetRect>()->AnchoredPosition().x == 0, !c.Continue) << "back alone stands in the middle";
    w.UI().CloseUIForm(*win);
    w.Step();
  }
}

TEST_F(ResultFormsTest, TheLoseFormNamesTheLostModeAndShowsTheRunsTime) {
  const std::pair<const char*, const char*> cases[] = {{"Surival", "闯关失败"}, {"Challenge", "挑战失败"}};
  for (const auto& [mode, title] : cases) {
    SCOPED_TRACE(mode);
    w.Player().SetCurrnetMode(mode);
    // 75.9 s is shown as 1 minute 15 seconds. The fraction is cut off; rounding would give
    // 00:01:16.
    w.Nodes().Set(Constant::DataNode::ReLifeTimer, 75.9f);
    LoseForm* lose = w.Open<LoseForm>(UIFormId::LoseForm, &procedure);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->title->Text(), title);
    EXPECT_EQ(lose->time->Text(), "00:01:15");
    w.UI().CloseUIForm(*lose);
    w.Step();
  }
}

TEST_F(ResultFormsTest, WinEnterContinuesAndEscGoesBack) {
  WinForm* win = w.Open<WinForm>(UIFormId::WinForm, &procedure);
  ASSERT_NE(win, nullptr);
  w.TapKey("Return");
  EXPECT_TRUE(procedure.IsNextGame);
  // `procedure.IsNextGame` is already true from the Enter key, so only a second procedure can show
  // that Escape does not ask for the next level.
  ProcedureMain other;
  w.Open<WinForm>(UIFormId::WinForm, &other);
  w.TapKey("Escape");
  EXPECT_FALSE(w.IsOpen(UIFormId::WinForm));
  EXPECT_FALSE(other.IsNextGame);
  EXPECT_FALSE(resultMan.GetBool("Win"));
}

TEST_F(ResultFormsTest, LoseFallsTheResultCharacterAndStopsTheRidingSounds) {
  w.Steps(2);  // the animation controller is loaded
  const std::optional<std::int32_t> riding = SoundExtension::PlaySound(GameEntry::Sound(), FormSounds::kBicycleRiding, nullptr, nullptr);
  ASSERT_TRUE(riding);
  w.Step();
  // Without this check the test could pass with a sound that had never started. The form's stop is
  // looked for one frame after it opens.
  ASSERT_TRUE(GameEntry::Sound().IsPlayingSound(*riding));
  SceneObject& fireworks = w.AddTagged("Fireworks", "Fairworks");
  LoseForm* lose = w.Open<LoseForm>(UIFormId::LoseForm, &procedure);
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(resultMan.GetBool("Lose"));
  EXPECT_FALSE(fireworks.ActiveSelf());
  w.Step();
  EXPECT_FALSE(GameEntry::Sound().IsPlayingSound(*riding));
}

TEST_F(ResultFormsTest, AWatchedReviveVideoRevivesOnceAndTidiesTheCrash) {
  AddCrashedRider();
  SceneObject& fireworks = w.AddTagged("Fireworks", "Fairworks");
  // The receiver takes the video results that the platform would report; the tests call its
  // methods directly.
  auto* receiver = w.World().CreateObject("Framework receiver").AddComponent<NativeMsgReceiver>();
  GameFormsWorld::Counter<EventReLife> revives;
  LoseForm* lose = w.Open<LoseForm>(UIFormId::LoseForm, &procedure);
  ASSERT_NE(lose, nullptr);
  // No frame runs between this call and the checks down to the rider's parent, so the flag, the
  // closing, the character, the fireworks and the rider must all be settled inside the call.
  receiver->OnRewardedVideoAdSuccess("Revive");
  EXPECT_TRUE(procedure.isReLife);
  EXPECT_FALSE(w.IsOpen(UIFormId::LoseForm));
  EXPECT_FALSE(resultMan.GetBool("Lose"));
  EXPECT_TRUE(fireworks.ActiveSelf());
  EXPECT_EQ(rider->Parent(), vehicle);
  // Must come before the count below: the frame it runs both removes the halves and delivers the
  // queued revive event.
  EXPECT_TRUE(HalvesGoneAtFrameEnd());
  EXPECT_EQ(revives.Fired, 1);
  receiver->OnRewardedVideoAdSuccess("Revive");
  w.Step();
  EXPECT_EQ(revives.Fired, 1) << "the closed form no longer answers a revive";
}

TEST_F(ResultFormsTest, AFailedVideoShowsTheNoticeAboveTheLoseFormWhichStaysAsItWas) {
  auto* receiver = w.World().CreateObject("Framework receiver").AddComponent<NativeMsgReceiver>();
  LoseForm* lose = w.Open<LoseForm>(UIFormId::LoseForm, &procedure);
  ASSERT_NE(lose, nullptr);
  receiver->OnRewardedVideoAdFail();
  w.Step();
  AdFailForm* notice = w.Find<AdFailForm>(UIFormId::AdFailForm);
  ASSERT_NE(notice, nullptr);
  // A greater depth is drawn later, so the notice covers the lose form, which stays open beneath
  // it.
  EXPECT_GT(notice->Depth(), lose->Depth());
  w.Steps(30);
  w.Press(*notice, "CloseBtn");
  EXPECT_FALSE(w.IsOpen(UIFormId::AdFailForm));
  EXPECT_TRUE(w.IsOpen(UIFormId::LoseForm));
  // Closing the notice must count neither as a watched video nor as a wish to restart.
  EXPECT_FALSE(procedure.isReLife);
  EXPECT_FALSE(procedure._isRestartGame);
}

TEST_F(ResultFormsTest, LoseRestartAndBack) {
  AddCrashedRider();
  GameFormsWorld::Counter<EventReStart> restarts;
  LoseForm* lose = w.Open<LoseForm>(UIFormId::LoseForm, &procedure);
  w.Press(*lose, "OnRestartButtonClick");
  EXPECT_TRUE(procedure._isRestartGame);
  EXPECT_FALSE(resultMan.GetBool("Lose"));
  EXPECT_EQ(rider->Parent(), vehicle);
  EXPECT_TRUE(HalvesGoneAtFrameEnd());
  EXPECT_EQ(restarts.Fired, 1);

  // A second procedure, since the first one's restart flag is already set. Opening the form also
  // sets "Lose" again, which the restart had cleared, so the last check sees the value of this
  // opening.
  ProcedureMain other;
  lose = w.Open<LoseForm>(UIFormId::LoseForm, &other);
  w.Press(*lose, "OnBackButtonClick");
  EXPECT_FALSE(w.IsOpen(UIFormId::LoseForm));
  EXPECT_FALSE(other._isRestartGame);
  EXPECT_TRUE(resultMan.GetBool("Lose")) << "going back leaves the character as it is";
}

}  // namespace
}  // namespace crash
