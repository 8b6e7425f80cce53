// The whole return trip on desktop: the advertising service asks the desktop native layer for
// a video, the layer shows it, and its answer reaches the receiver on the framework's root
// object in a later frame, as the phone's layer would answer.

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/NativeMsgReceiver.h"
#include "data/AssetFolder.h"
#include "data/AssetUtility.h"
#include "flow/TestForms.h"
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/native/desktop/DesktopNativeLayer.h"
#include "ui/UIExtension.h"

namespace crash {
namespace {

using test::AdsWorld;
using test::RewardJournal;

// The world is held by pointer because the form's layout has to be written into the asset folder
// before the services start on that folder. Members are destroyed in reverse, so the journal
// unsubscribes while the bus still exists and the folder outlives the world.
class AdsFlowTest : public ::testing::Test {
 protected:
  AdsFlowTest() {
    WriteTestFormLayout(assets, "AdFailForm");
    w = std::make_unique<AdsWorld>(assets.Root());
    w->Services.LoadTables({"UIForm"});
    GameEntry::UI().AddUIGroup("Top");
    DesktopNativeSettings settings;
    // The layer's answers are addressed to the framework's root object, where Init puts the
    // receiver.
    settings.ReceiverObject = FrameworkRoot::kRootObjectName;
    settings.AppType = "3";
    // Installed before Init, which already reads the app type, here "3", from the native layer.
    layer = &DesktopNativeLayer::Install(w->Services.World, std::move(settings));
    w->Ad->Init();
    journal = std::make_unique<RewardJournal>(GameEntry::Event());
  }

  bool AdFailFormOpen() const { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::AdFailForm); }

  AssetFolder assets{true};
  std::unique_ptr<AdsWorld> w;
  DesktopNativeLayer* layer = nullptr;
  std::unique_ptr<RewardJournal> journal;
  LogCapture log;
};

TEST_F(AdsFlowTest, AWatchedVideoUnlocksTheVehicleOnceTheNativeLayerAnswers) {
  EXPECT_TRUE(w->Ad->ShowRewardedVideoAd({std::string("FlyChair")}));
  EXPECT_TRUE(layer->IsShowingAd());
  // Stops half a second before the video's end; the next second carries the clock to half a second
  // past it. The unlock must fall between the two checks.
  w->RunSeconds(DesktopNativeLayer::kVideoSeconds - 0.5);
  EXPECT_FALSE(GameEntry::Setting().GetBool("FlyChair")) << "unlocked before the video ended";
  w->RunSeconds(1);
  EXPECT_TRUE(GameEntry::Setting().GetBool("FlyChair"));
  EXPECT_EQ(journal->Entries, std::vector<std::string>{"Unlock(FlyChair)"});
  EXPECT_FALSE(AdFailFormOpen());
}

TEST_F(AdsFlowTest, ASkippedOrFailedVideoOpensTheFailureFormAndGrantsNothing) {
  for (NativeVideoBehaviour answer : {NativeVideoBehaviour::Skip, NativeVideoBehaviour::Fail}) {
    SCOPED_TRACE(std::string(NativeVideoBehaviourName(answer)));
    layer->SetNextVideoAnswer(answer);
    EXPECT_TRUE(w->Ad->ShowRewardedVideoAd({std::string("Revive")})) << "the call itself went through";
    w->RunSeconds(DesktopNativeLayer::kVideoSeconds + 0.5);
    EXPECT_TRUE(AdFailFormOpen());
    EXPECT_TRUE(journal->Entries.empty());
    const UIFormLogic* form = GameEntry::UI().GetUIForm(AssetUtility::GetUIFormAsset("AdFailForm"));
    ASSERT_NE(form, nullptr);
    // The form is closed and two frames are run so that the second round, with the other answer,
    // has to open it anew.
    GameEntry::UI().CloseUIForm(*form);
    w->RunFrames(2);
  }
}

TEST_F(AdsFlowTest, AThrowingNativeLayerIsCaughtAndTheGameGoesOn) {
  layer->SetVideoBehaviour(NativeVideoBehaviour::Throw);
  EXPECT_FALSE(w->Ad->ShowRewardedVideoAd({std::string("Revive")}));
  EXPECT_FALSE(w->Ad->ShowInterstitialAd({}));
  // The arguments appear in the warning each followed by a semicolon, and an empty list as 【空】.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "调用Android层参数为【Revive;】的方法【ShowRewardedVideoAd】时发生错误：the advertisement service failed"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "调用Android层参数为【空】的方法【ShowInterstitialAd】时发生错误："));
  w->RunSeconds(1);
  EXPECT_TRUE(journal->Entries.empty());
  EXPECT_FALSE(AdFailFormOpen());
}

TEST_F(AdsFlowTest, TheAppTypeReadAtStartIsKeptAfter30Seconds) {
  EXPECT_EQ(w->Ad->GetAppType(), 3);
  // One step of 31 goes past the 30 seconds in the test's name before the layer's answer changes.
  w->Services.World.Frame(31);
  layer->SetAppType("-1");
  EXPECT_EQ(w->Ad->GetAppType(), 3);
  // "-1" would count as overseas, so false shows that the value read at the start, 3, is still the
  // one used.
  EXPECT_FALSE(w->Ad->IsOverseas());
}

TEST_F(AdsFlowTest, NativePagesShowOnTheDesktop) {
  EXPECT_TRUE(w->Ad->PrivacyPolicy({}));
  // The overlay's title tells which page is showing.
  EXPECT_EQ(layer->Overlay().Text("Title"), "隐私政策");
  layer->PressOverlayButton();
  EXPECT_TRUE(w->Ad->ContactCustomerService({}));
  EXPECT_EQ(layer->Overlay().Text("Title"), "联系客服");
}

}  // namespace
}  // namespace crash
