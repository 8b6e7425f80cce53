// The desktop native layer: the phone's activity methods, rewarded videos as a modal overlay
// that counts down in real time, the other advertisements answered at once, and the answers
// each behaviour sends back.

#include "platform/native/desktop/DesktopNativeLayer.h"

#include <gtest/gtest.h>

#include "NativeWorld.h"
#include "platform/engine/Log.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeCallError.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetImage.h"

namespace crash {
namespace {

using test::NativeWorld;

const NativeArguments kRevive{std::string("Revive")};

class DesktopNativeLayerTest : public ::testing::Test {
 protected:
  DesktopNativeLayerTest() {
    DesktopNativeSettings settings;
    settings.ReceiverObject = "Receiver";
    settings.AppType = "-1";
    settings.AppLanguage = 28;
    // Counts the requests instead of ending the test process. The callback holds this, so the
    // fixture must not move while the layer lives.
    settings.Quit = [this] { ++quits; };
    layer = &DesktopNativeLayer::Install(w.world, std::move(settings));
  }

  const std::vector<std::string>& Received() const { return w.inbox->Received; }

  NativeWorld w;
  // Points at the layer that Install placed in w's world; it is valid only as long as that world.
  DesktopNativeLayer* layer = nullptr;
  int quits = 0;
  LogCapture log;
};

TEST_F(DesktopNativeLayerTest, AVideoCountsDownInRealTimeHoldingTheGameAndItsKeysThenSendsItsReward) {
  w.world.GetTime().SetTimeScale(0.2f);  // slow motion, as after a hit
  w.world.GetInput().PressKey("W");
  // Requested before the test has run a single frame, which is why the game's clock can later be
  // compared with exactly 0.
  layer->CallVoid("ShowRewardedVideoAd", kRevive);
  ASSERT_TRUE(layer->IsShowingAd());
  EXPECT_EQ(layer->Overlay().Text("Label"), "广告");
  EXPECT_EQ(layer->Overlay().Text("Button/Text"), "跳过");
  EXPECT_EQ(layer->Overlay().Text("Countdown"), "3");
  w.RunSeconds(1);
  EXPECT_EQ(layer->Overlay().Text("Countdown"), "2");
  EXPECT_TRUE(w.world.GetInput().KeysCaptured());
  EXPECT_FALSE(w.world.GetInput().GetKey("W")) << "a key reached the game under the video";
  w.world.GetInput().PressKey("Return");
  EXPECT_FALSE(w.world.GetInput().GetButtonDown("Submit"));
  // This brings the total to 2.9 s of a 3 s video, and the 0.2 s further down pass its end. Were
  // the countdown slowed by the time scale of 0.2, only 0.58 s would have counted by now.
  w.RunSeconds(1.9);
  EXPECT_TRUE(layer->IsShowingAd());
  EXPECT_TRUE(Received().empty()) << "the reward came before the video ended";
  EXPECT_EQ(w.world.GetTime().GameTime(), 0) << "the game's clock stood still under the video";
  w.RunSeconds(0.2);
  EXPECT_FALSE(layer->IsShowingAd());
  w.Step();  // the message arrives in a later frame
  EXPECT_EQ(Received(), std::vector<std::string>{"OnRewardedVideoAdSuccess(Revive)"});
  EXPECT_GT(w.world.GetTime().GameTime(), 0) << "the game goes on";
  EXPECT_FLOAT_EQ(w.world.GetTime().TimeScale(), 0.2f) << "in the slow motion it had";
  EXPECT_FALSE(w.world.GetInput().KeysCaptured());
  // W was never released, so capturing the keys only hides their state: when the video ends, the
  // game sees the key down without a new press.
  EXPECT_TRUE(w.world.GetInput().GetKey("W")) << "and the held key counts again";
}

TEST_F(DesktopNativeLayerTest, EachBehaviourAnswersARewardedVideoItsOwnWay) {
  struct Case {
    NativeVideoBehaviour Behaviour;
    bool Shows;
    const char* Answer;
  };
  const Case cases[] = {
      {NativeVideoBehaviour::Watch, true, "OnRewardedVideoAdSuccess(Bike)"},
      {NativeVideoBehaviour::Skip, true, "OnRewardedVideoAdFail()"},
      {NativeVideoBehaviour::Fail, false, "OnRewardedVideoAdFail()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NativeVideoBehaviourName(c.Behaviour)));
    // The inbox and the layer are shared by the cases, so the record is emptied to leave one
    // case's answer alone in it. Comparing the whole list also catches a second answer to the same
    // video.
    w.inbox->Received.clear();
    layer->SetVideoBehaviour(c.Behaviour);
    layer->CallVoid("ShowRewardedVideoAd", {std::string("Bike")});
    EXPECT_EQ(layer->IsShowingAd(), c.Shows);
    // The wait is the same for each behaviour: it outlasts a full video, and half a second more
    // lets the message arrive.
    w.RunSeconds(DesktopNativeLayer::kVideoSeconds + 0.5);
    EXPECT_FALSE(layer->IsShowingAd());
    EXPECT_EQ(Received(), std::vector<std::string>{c.Answer});
  }
}

TEST_F(DesktopNativeLayerTest, SkipGivesUpAfterAMomentNotAtTheEnd) {
  layer->SetVideoBehaviour(NativeVideoBehaviour::Skip);
  layer->CallVoid("ShowRewardedVideoAd", kRevive);
  w.RunSeconds(DesktopNativeLayer::kSkipAfterSeconds - 0.1);
  EXPECT_TRUE(layer->IsShowingAd());
  // 0.1 s before the limit plus 0.3 s puts the clock 0.2 s past it, enough for the overlay to
  // close and the answer to be delivered.
  w.RunSeconds(0.3);
  EXPECT_FALSE(layer->IsShowingAd());
  EXPECT_EQ(Received(), std::vector<std::string>{"OnRewardedVideoAdFail()"});
}

TEST_F(DesktopNativeLayerTest, ThrowFailsTheCallAndShowsNothing) {
  layer->SetVideoBehaviour(NativeVideoBehaviour::Throw);
  EXPECT_THROW(layer->CallVoid("ShowRewardedVideoAd", kRevive), NativeCallError);
  // Throw reaches beyond rewarded videos: the interstitial fails as well, though it has no answer
  // message of its own.
  EXPECT_THROW(layer->CallVoid("ShowInterstitialAd", {}), NativeCallError);
  EXPECT_FALSE(layer->Overlay().IsShown());
  w.RunSeconds(1);
  EXPECT_TRUE(Received().empty());
}

TEST_F(DesktopNativeLayerTest, ThePlayerSkipsWithTheButtonAndThePanelCoversTheGame) {
  // A game button under the whole screen: the overlay must keep the pointer from it.
  SceneObject& game = w.world.CreateObject("GameCanvas");
  WidgetRect::Ensure(game);
  game.AddComponent<WidgetCanvas>();
  game.AddComponent<WidgetHitTester>();
  SceneObject& under = w.world.CreateObject("Under", &game);
  WidgetRect::Ensure(under).StretchOverParent();
  under.AddComponent<WidgetImage>();
  int gameClicks = 0;
  // The listener is bound to this object on the stack, so it has to outlive the last click, which
  // it does because the clicks all happen within the test body.
  struct Counter {
    int* Count;
    void Click() { ++*Count; }
  } counter{&gameClicks};
  under.AddComponent<WidgetButton>()->OnClick.AddListener({&counter, &Counter::Click});

  layer->CallVoid("ShowRewardedVideoAd", kRevive);
  w.Step();
  // The title lies on the panel away from the button, so this click must be swallowed: it neither
  // skips the video nor reaches the full-screen game button below.
  w.Click(*layer->Overlay().Root()->FindChild("Panel/Title"));
  EXPECT_TRUE(layer->IsShowingAd()) << "a click beside the button skipped the video";
  EXPECT_EQ(gameClicks, 0) << "the game under the advertisement was clicked";
  w.Click(*layer->Overlay().Button());
  EXPECT_FALSE(layer->IsShowingAd());
  w.Step();
  // Skipping by hand sends the same failure message as a video that fails, so the game needs no
  // separate case for it.
  EXPECT_EQ(Received(), std::vector<std::string>{"OnRewardedVideoAdFail()"});
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(DesktopNativeLayerTest, TheNextVideoAnswerAppliesToOneRewardedVideoOnly) {
  layer->SetNextVideoAnswer(NativeVideoBehaviour::Fail);
  layer->CallVoid("ShowInterstitialAd", {});  // an interstitial does not use it up
  w.RunSeconds(0.5);
  EXPECT_TRUE(Received().empty()) << "an interstitial sends nothing";
  layer->CallVoid("ShowRewardedVideoAd", kRevive);
  EXPECT_FALSE(layer->IsShowingAd());
  // The single answer was spent on the call before, so this one follows the standing behaviour
  // again. The two messages are expected in the order of the two requests.
  layer->CallVoid("ShowRewardedVideoAd", kRevive);
  EXPECT_TRUE(layer->IsShowingAd()) << "the behaviour (watch) is back for the video after";
  w.RunSeconds(DesktopNativeLayer::kVideoSeconds + 0.5);
  EXPECT_EQ(Received(), (std::vector<std::string>{"OnRewardedVideoAdFail()", "OnRewardedVideoAdSuccess(Revive)"}));
}

TEST_F(DesktopNativeLayerTest, ARequestWhileAnAdvertisementIsOnScreenIsRefusedAsFailed) {
  // Without overlays an interstitial is over at once and leaves nothing on screen for the later
  // requests to collide with.
  layer->SetAdOverlays(true);
  layer->CallVoid("ShowInterstitialAd", {});
  layer->CallVoid("ShowRewardedVideoAd", kRevive);
  layer->CallVoid("PrivacyPolicy", {});
  EXPECT_EQ(layer->Overlay().Text("Title"), "插屏广告") << "the first advertisement stays";
  w.Step();
  // Just one message is expected: the refused video reports failure, the refused notice is dropped
  // silently, and the interstitial has none to send.
  EXPECT_EQ(Received(), std::vector<std::string>{"OnRewardedVideoAdFail()"});
}

TEST_F(DesktopNativeLayerTest, InterstitialFullScreenAndBannerAdvertisementsAreAnsweredAtOnceUnlessShownAsOverlays) {
  struct Case {
    const char* Method;
    NativeArguments Arguments;
    const char* Answer;  // "" : none
    double Seconds;      // on screen with overlays
  };
  const Case cases[] = {
      {"ShowInterstitialAd", {}, "", DesktopNativeLayer::kInterstitialSeconds},
      {"ShowFullScreenAd", {std::string("Car")}, "OnFullScreeAdSuccess(Car)", DesktopNativeLayer::kVideoSeconds},
      {"ShowBannerAd", {std::string("MotorBike")}, "OnBannerAdSuccess(MotorBike)", DesktopNativeLayer::kVideoSeconds},
  };
  // A case without an answer becomes an empty list, which asserts that no message was sent at all.
  const auto expected = [](const Case& c) {
    return *c.Answer ? std::vector<std::string>{c.Answer} : std::vector<std::string>{};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Method);
    w.inbox->Received.clear();
    layer->SetAdOverlays(false);
    layer->CallVoid(c.Method, c.Arguments);
    EXPECT_FALSE(layer->Overlay().IsShown());
    // With no overlay there is nothing to wait for, so the game's clock must not be held even for
    // a moment.
    EXPECT_FALSE(w.world.GetTime().Held());
    w.Step();
    EXPECT_EQ(Received(), expected(c)) << "answered in the next frame";

    w.inbox->Received.clear();
    layer->SetAdOverlays(true);
    layer->CallVoid(c.Method, c.Arguments);
    EXPECT_TRUE(layer->IsShowingAd());
    // Looks 0.2 s before the end and then 0.3 s after it, which brackets the closing time and
    // leaves frames for the message to arrive.
    w.RunSeconds(c.Seconds - 0.2);
    EXPECT_TRUE(layer->IsShowingAd());
    w.RunSeconds(0.5);
    EXPECT_FALSE(layer->IsShowingAd());
    EXPECT_EQ(Received(), expected(c)) << "answered when it has run";
  }
  layer->SetAdOverlays(false);
  // Overlays are turned off again first, so an answer would already have arrived within the half
  // second.
  layer->SetVideoBehaviour(NativeVideoBehaviour::Fail);
  w.inbox->Received.clear();
  layer->CallVoid("ShowFullScreenAd", {std::string("Car")});
  w.RunSeconds(0.5);
  EXPECT_TRUE(Received().empty()) << "only a rewarded video has a failure message";
}

TEST(DesktopNativeLayerTexts, TheOverlayShowsThePlayersLanguageWhereTheLookupHasAStringAndLogsTheBuiltInTexts) {
  NativeWorld w;
  LogCapture log;
  DesktopNativeSettings settings;
  settings.ReceiverObject = "Receiver";
  // An empty result means that there is no string for the key, and the overlay then falls back to
  // its built-in text, as the Label check shows.
  settings.Text = [](const std::string& key) {
    if (key == "Native.Skip") return std::string("Skip");
    if (key == "Native.RewardedVideo") return std::string("Reward video");
    if (key == "Native.Contact") return std::string("Contact us");
    return std::string();  // a key the dictionary lacks
  };
  DesktopNativeLayer& layer = DesktopNativeLayer::Install(w.world, std::move(settings));
  layer.CallVoid("ShowRewardedVideoAd", kRevive);
  EXPECT_EQ(layer.Overlay().Text("Title"), "Reward video");
  EXPECT_EQ(layer.Overlay().Text("Button/Text"), "Skip");
  EXPECT_EQ(layer.Overlay().Text("Label"), "广告") << "no string for the key: the built-in text";
  // The log keeps the built-in name although the title on screen came from the lookup, so log
  // lines read the same in each language.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Desktop native layer: 奖励视频 \"Revive\" requested"));
  // Closes the video first, because a notice asked for while an advertisement is on screen is
  // refused.
  layer.PressOverlayButton();
  layer.CallVoid("ShowContact", {});
  EXPECT_EQ(layer.Overlay().Text("Title"), "Contact us");
  EXPECT_EQ(layer.Overlay().Text("Button/Text"), "关闭");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Desktop native layer: 联系客服 notice requested"));
}

TEST_F(DesktopNativeLayerTest, NoticesShowAndCloseWithTheButtonOrByThemselves) {
  struct Case {
    const char* Method;
    const char* Title;
  };
  const Case cases[] = {{"ShowContact", "联系客服"}, {"PrivacyPolicy", "隐私政策"}, {"MoreWonderful", "更多精彩"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Method);
    layer->CallVoid(c.Method, {});
    ASSERT_TRUE(layer->Overlay().IsShown());
    // A notice uses the same overlay but does not count as an advertisement, so the two questions
    // get different answers here.
    EXPECT_FALSE(layer->IsShowingAd());
    EXPECT_EQ(layer->Overlay().Text("Title"), c.Title);
    EXPECT_EQ(layer->Overlay().Text("Button/Text"), "关闭");
    // The button is clicked once per notice, so without this pause two clicks in a row could count
    // as a double click.
    w.RunSeconds(PointerEvents::kDoubleClickSeconds);  // read before closed, not a double click
    w.Click(*layer->Overlay().Button());
    EXPECT_FALSE(layer->Overlay().IsShown());
  }
  layer->CallVoid("ShowContact", {});
  // Here nobody presses the button: the notice has to close on its own once its time is up. The
  // empty inbox then covers all four notices, since closing one sends nothing either way.
  w.RunSeconds(DesktopNativeLayer::kNoticeSeconds + 0.5);
  EXPECT_FALSE(layer->Overlay().IsShown());
  EXPECT_TRUE(Received().empty());
}

TEST_F(DesktopNativeLayerTest, QueriesAnswerFromTheSettingsAndQuitEndsTheApplication) {
  EXPECT_EQ(layer->CallString("GetAppType", {}), "-1");
  layer->SetAppType("abc");
  EXPECT_EQ(layer->CallString("GetAppType", {}), "abc");
  EXPECT_EQ(layer->CallInt("AllowVantorQuit", {}), 1);
  layer->SetAllowVantorQuit(0);
  EXPECT_EQ(layer->CallInt("AllowVantorQuit", {}), 0);
  EXPECT_EQ(layer->CallInt("GetAppLanguage", {}), 28);
  // Quit is accepted both with an int and with no argument, and each form runs the callback once,
  // hence the count of 2.
  layer->CallVoid("Quit", {std::int32_t{14}});
  layer->CallVoid("Quit", {});
  EXPECT_EQ(quits, 2);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Desktop native layer: Quit(14)"));
}

TEST_F(DesktopNativeLayerTest, CallsThePhoneWouldRefuseFailWithNoMethod) {
  struct Case {
    const char* Method;
    NativeArguments Arguments;
    NativeType Returns;
    const char* Message;
  };
  // Messages spell signatures the JNI way: argument types in brackets, then the return type, so
  // (I)V takes an int and returns nothing. The return type belongs to the match: GetAppType
  // exists, yet asking it for an int is refused.
  const Case cases[] = {
      {"ShowSplashAd", {}, NativeType::Void, "no method ShowSplashAd()V"},
      {"ShowRewardedVideoAd", {std::int32_t{1}}, NativeType::Void,
       "no method ShowRewardedVideoAd(I)V (there is ShowRewardedVideoAd()V, (Ljava/lang/String;)V)"},
      {"Quit", {std::string("English")}, NativeType::Void, "no method Quit(Ljava/lang/String;)V"},
      {"GetAppType", {}, NativeType::Int, "no method GetAppType()I"},
  };
  for (const Case& c : cases) {
    try {
      layer->Call(c.Method, c.Arguments, c.Returns);
      ADD_FAILURE() << c.Method << " went through";
    } catch (const NativeCallError& error) {
      // rfind with position 0 tests for a prefix, so the error may go on after the expected text,
      // for example with a list of the forms that do exist.
      EXPECT_EQ(std::string(error.what()).rfind(c.Message, 0), 0u) << error.what();
    }
  }
  EXPECT_FALSE(layer->Overlay().IsShown());
}

TEST(DesktopNativeLayerLifetimeTest, TheLayerIsTheCurrentActivityWhileItsWorldLives) {
  {
    NativeWorld w;
    DesktopNativeSettings settings;
    settings.ReceiverObject = "Receiver";
    DesktopNativeLayer& layer = DesktopNativeLayer::Install(w.world, settings);
    EXPECT_EQ(NativeBridge::CurrentActivity(), &layer);
    layer.CallVoid("ShowRewardedVideoAd", kRevive);  // on screen while the world goes
  }
  EXPECT_EQ(NativeBridge::CurrentActivity(), nullptr);
}

}  // namespace
}  // namespace crash
