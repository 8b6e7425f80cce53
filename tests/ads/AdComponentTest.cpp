// The advertising service: start-up, forwarding to the bridge, simulated rewards granted
// before the request returns, and the builds without a bridge.

#include "ads/AdComponent.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/NativeMsgReceiver.h"
#include "ads/PlatformAndroid.h"
#include "platform/engine/Log.h"
#include "platform/framework/LocalizationService.h"

namespace crash {
namespace {

using test::AdsWorld;
using test::RecordingActivity;
using test::RewardJournal;

// Member order matters: the journal subscribes to the bus that w brings up, and is destroyed
// before w, so it can still unsubscribe. The activity makes itself the bridge's current one for
// the length of the test.
class AdComponentTest : public ::testing::Test {
 protected:
  // Set in the constructor because Init already asks for the app type. The answer is a string, and
  // the first test expects "-1" to count as both overseas and sea.
  AdComponentTest() { activity.Answers["GetAppType"] = std::string("-1"); }

  AdComponent& Ad() { return *w.Ad; }
  // Counts over the whole world, so a receiver added to the wrong object is counted as well.
  std::size_t ReceiverCount() const { return w.Services.World.FindObjectsOfType<NativeMsgReceiver>().size(); }

  AdsWorld w;
  RecordingActivity activity;
  RewardJournal journal{GameEntry::Event()};
  LogCapture log;
};

TEST_F(AdComponentTest, InitReportsTheBuildAddsTheReceiverToTheFrameworkAndReadsTheAppType) {
  EXPECT_EQ(AdComponent::Instance(), &Ad());
  Ad().Init();
  const std::vector<std::string> lines{"白包：True", "模拟发送奖励：False", "当前游戏发布平台：Android", "当前游戏运营平台：Hw",
                                       "已将NativeMsgReceiver添加到Framework上."};
  // Only the presence of each line is checked, not the order.
  for (const std::string& line : lines) EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  ASSERT_NE(dynamic_cast<PlatformAndroid*>(Ad().CurrentGamePlatform()), nullptr);
  EXPECT_EQ(w.FrameworkObject().GetComponents<NativeMsgReceiver>().size(), 1u);
  EXPECT_EQ(Ad().GetNativeMsgReceiver(), w.FrameworkObject().GetComponent<NativeMsgReceiver>());
  // Comparing the whole list also proves that Init makes no other native call.
  EXPECT_EQ(activity.Methods(), std::vector<std::string>{"GetAppType"});
  EXPECT_TRUE(Ad().IsOverseas());
  EXPECT_TRUE(Ad().IsSea());
}

TEST_F(AdComponentTest, InitWithAReceiverAlreadyInASceneAddsNoSecond) {
  SceneObject& level = w.Services.World.CreateObject("LevelReceiver");
  NativeMsgReceiver* existing = level.AddComponent<NativeMsgReceiver>();
  Ad().Init();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "已有NativeMsgReceiver,无需再次添加."));
  EXPECT_EQ(ReceiverCount(), 1u);
  // The receiver in use must be the one on the level's own object, not one on the framework's
  // root.
  EXPECT_EQ(Ad().GetNativeMsgReceiver(), existing);
  Ad().Init();
  EXPECT_EQ(ReceiverCount(), 1u) << "a second Init added one";
}

TEST_F(AdComponentTest, AGoneReceiverIsNotUsedAndAnotherOneIsFound) {
  Ad().Init();
  w.Services.World.Destroy(*w.FrameworkObject().GetComponent<NativeMsgReceiver>());
  // A frame is run after Destroy so that the removal has taken effect before the lookup.
  w.RunFrames(1);
  EXPECT_EQ(Ad().GetNativeMsgReceiver(), nullptr);
  NativeMsgReceiver* later = w.Services.World.CreateObject("Later").AddComponent<NativeMsgReceiver>();
  // Found without another Init, so the lookup must search again once the old receiver is gone.
  EXPECT_EQ(Ad().GetNativeMsgReceiver(), later);
}

TEST_F(AdComponentTest, SimulatedRewardIsGrantedBeforeTheRequestReturnsAfterTheNativeCall) {
  Ad().SetSimulatedRewards(true);
  Ad().Init();
  // Native calls are noted in the same list as the reward events, so one comparison proves the
  // order. No frame is run in between, which shows that the reward is granted inside the request
  // itself.
  activity.OnCall = [this](const std::string& method) { journal.Entries.push_back("native " + method); };
  EXPECT_TRUE(Ad().ShowRewardedVideoAd({std::string("Revive")}));
  EXPECT_EQ(journal.Entries, (std::vector<std::string>{"native ShowRewardedVideoAd", "Revive"}));
  EXPECT_EQ(activity.Calls.back().Arguments, NativeArguments{std::string("Revive")});
}

TEST_F(AdComponentTest, SimulatedRewardIsGrantedEvenWhenTheNativeCallFails) {
  Ad().SetSimulatedRewards(true);
  Ad().Init();
  activity.Throwing = {"ShowBannerAd", "ShowFullScreenAd"};
  // The two results are separate: the return value reports the failed native call, while the
  // reward is still stored as a setting under the vehicle's name.
  EXPECT_FALSE(Ad().ShowBannerAd({std::string("Car")}));
  EXPECT_FALSE(Ad().ShowFullScreenAd({std::string("MotorBike")}));
  EXPECT_TRUE(GameEntry::Setting().GetBool("Car"));
  EXPECT_TRUE(GameEntry::Setting().GetBool("MotorBike"));
  EXPECT_TRUE(Ad().ShowRewardedVideoAd({}));  // a request without a name grants nothing
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "发放奖励【null or empty】失败."));
}

TEST_F(AdComponentTest, WithoutSimulatedRewardsOnlyTheNativeCallHappens) {
  Ad().Init();
  EXPECT_TRUE(Ad().ShowRewardedVideoAd({std::string("Revive")}));
  // Two frames give a wrongly deferred reward the chance to show up before the journal is checked.
  w.RunFrames(2);
  EXPECT_TRUE(journal.Entries.empty()) << "the reward did not wait for the native layer";
  EXPECT_EQ(activity.Methods(), (std::vector<std::string>{"GetAppType", "ShowRewardedVideoAd"}));
}

TEST_F(AdComponentTest, ForwardingReturnsTheBridgesResultUnchanged) {
  Ad().Init();
  using Operation = bool (AdComponent::*)(const NativeArguments&);
  struct Case {
    Operation Show;
    const char* Method;
  };
  // The native name can differ from the method's: ContactCustomerService calls "ShowContact".
  const Case cases[] = {{&AdComponent::ShowInterstitialAd, "ShowInterstitialAd"}, {&AdComponent::PrivacyPolicy, "PrivacyPolicy"},
                        {&AdComponent::ContactCustomerService, "ShowContact"},    {&AdComponent::MoreWonderful, "MoreWonderful"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Method);
    activity.Throwing.clear();
    // The activity has no answer set for these methods and returns an empty result, so true means
    // only that the call did not throw.
    EXPECT_TRUE((Ad().*c.Show)({}));
    EXPECT_EQ(activity.Calls.back().Method, c.Method);
    activity.Throwing = {c.Method};
    EXPECT_FALSE((Ad().*c.Show)({}));
  }
  activity.Answers["GetAppLanguage"] = std::int32_t{8};
  EXPECT_EQ(Ad().GetAppLanguage(), Language::ChineseSimplified);
  // An answer of 3 must read as false, so the number is not simply taken as true when it is not
  // zero.
  activity.Answers["AllowVantorQuit"] = std::int32_t{3};
  EXPECT_FALSE(Ad().AllowVantorQuit());
}

TEST_F(AdComponentTest, QuitPassesTheCurrentLanguageAsANumber) {
  Ad().Init();
  GameEntry::Localization().SetCurrentLanguage(Language::Korean);
  activity.Answers["AllowVantorQuit"] = std::int32_t{1};
  EXPECT_TRUE(Ad().Quit());
  EXPECT_EQ(activity.Calls.back().Method, "Quit");
  // Language::Korean crosses the bridge as the 32-bit integer 28, not as a name.
  EXPECT_EQ(activity.Calls.back().Arguments, NativeArguments{std::int32_t{28}});
}

TEST_F(AdComponentTest, AnIosBuildHasNoBridgeAndNothingStopsItsCallers) {
  // The platform is chosen before Init, and after Init there is still no platform object.
  Ad().SetCurrentAppPlatform(AppPlatform::Ios);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "设置当前发布平台为：Ios"));
  Ad().SetSimulatedRewards(true);
  Ad().Init();
  EXPECT_EQ(Ad().CurrentGamePlatform(), nullptr);
  EXPECT_FALSE(Ad().ShowInterstitialAd({}));
  // False because no native call was made, although the simulated reward is granted, as the
  // journal shows at the end.
  EXPECT_FALSE(Ad().ShowRewardedVideoAd({std::string("Revive")}));
  EXPECT_EQ(Ad().GetAppType(), 0);
  EXPECT_EQ(Ad().GetAppLanguage(), Language::Unspecified);
  EXPECT_FALSE(Ad().AllowVantorQuit());
  EXPECT_FALSE(Ad().Quit());
  EXPECT_TRUE(activity.Calls.empty());
  EXPECT_EQ(journal.Entries, std::vector<std::string>{"Revive"}) << "simulated rewards need no bridge";
}

// Init is left out on purpose: the calls must give the same fallback values as a build without a
// bridge, and the activity must see nothing.
TEST_F(AdComponentTest, BeforeInitThereIsNoBridge) {
  EXPECT_FALSE(Ad().ShowInterstitialAd({}));
  EXPECT_EQ(Ad().GetAppType(), 0);
  EXPECT_TRUE(activity.Calls.empty());
}

TEST_F(AdComponentTest, ReadingTheMuteFlagLogsIt) {
  EXPECT_FALSE(Ad().IsNeedMuteSound());
  Ad().SetIsNeedMuteSound(true);
  EXPECT_TRUE(Ad().IsNeedMuteSound());
  // Each line comes from one of the two reads above: False from the first, True from the one after
  // the setter.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "NeedMute:False"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "NeedMute:True"));
}

}  // namespace
}  // namespace crash
