// The bridge to the native activity: methods called by name with the arguments as parameters,
// failures caught with the warning that names arguments and method, the app-type cache, and
// the quit decision.

#include "ads/PlatformAndroid.h"

#include <gtest/gtest.h>

#include <functional>

#include "AdsWorld.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

using test::RecordingActivity;

// Runs the bridge against a recording activity that notes the method, arguments and signature of
// calls and answers from a table or throws on demand. Results are checked in the return value, the
// recorded calls and the log. Time comes from the test's own world, so the 30-second window of the
// app type is crossed by advancing frames, and quitting only raises a counter.
class PlatformAndroidTest : public ::testing::Test {
 protected:
  World world;
  RecordingActivity activity;
  int quits = 0;
  // Declared after the world and the counter because it uses both: the world's clock decides when
  // the app type is still asked for, and the callback takes the place of ending the process.
  PlatformAndroid bridge{world.GetTime(), [this] { ++quits; }};
  LogCapture log;
};

using ShowOperation = std::function<bool(PlatformAndroid&, const NativeArguments&)>;

// One row serves both the success and the failure test: Method and Args describe the expected
// native call, and ArgsText is how the same arguments read in the warning.
struct ShowCase {
  const char* Operation;
  ShowOperation Show;
  const char* Method;  // the native method it calls
  NativeArguments Args;
  const char* ArgsText;
};

// In a warning each argument is followed by a semicolon, so "Car" and 3 read "Car;3;". A single
// empty string reads ";" and an empty list reads 空, which keeps the two apart.
// ContactCustomerService is the one row whose native method has a different name.
std::vector<ShowCase> ShowCases() {
  return {
      {"ShowRewardedVideoAd", &PlatformAndroid::ShowRewardedVideoAd, "ShowRewardedVideoAd", {std::string("Revive")}, "Revive;"},
      {"ShowInterstitialAd", &PlatformAndroid::ShowInterstitialAd, "ShowInterstitialAd", {}, "空"},
      {"ShowBannerAd", &PlatformAndroid::ShowBannerAd, "ShowBannerAd", {std::string("Car"), std::int32_t{3}}, "Car;3;"},
      {"ShowFullScreenAd", &PlatformAndroid::ShowFullScreenAd, "ShowFullScreenAd", {std::string("")}, ";"},
      {"MoreWonderful", &PlatformAndroid::MoreWonderful, "MoreWonderful", {}, "空"},
      {"PrivacyPolicy", &PlatformAndroid::PrivacyPolicy, "PrivacyPolicy", {}, "空"},
      {"ContactCustomerService", &PlatformAndroid::ContactCustomerService, "ShowContact", {}, "空"},
  };
}

TEST_F(PlatformAndroidTest, ShowOperationsCallTheirMethodWithTheArgumentsAsParameters) {
  for (const ShowCase& c : ShowCases()) {
    SCOPED_TRACE(c.Operation);
    activity.Calls.clear();
    // The std::function holds a pointer to a member function, so its first argument is the object
    // the operation runs on.
    EXPECT_TRUE(c.Show(bridge, c.Args));
    ASSERT_EQ(activity.Calls.size(), 1u);
    EXPECT_EQ(activity.Calls[0].Method, c.Method);
    EXPECT_EQ(activity.Calls[0].Arguments, c.Args);
    // The show operations expect no result, so the signature is built from the arguments with a
    // void return.
    EXPECT_EQ(activity.Calls[0].Signature, NativeSignature(c.Args, NativeType::Void));
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlatformAndroidTest, AThrowingNativeMethodIsCaughtWithAWarningNamingArgumentsAndMethod) {
  for (const ShowCase& c : ShowCases()) {
    SCOPED_TRACE(c.Operation);
    // Assigning replaces the previous row's method, so just this row's call throws.
    activity.Throwing = {c.Method};
    log.Clear();
    EXPECT_FALSE(c.Show(bridge, c.Args));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].Message, std::string("调用Android层参数为【") + c.ArgsText + "】的方法【" + c.Method +
                                            "】时发生错误：java.lang.IllegalStateException: boom");
  }
}

TEST_F(PlatformAndroidTest, WithoutAnActivityEveryCallFailsTheSameWay) {
  // With no current activity each call falls back to its failure value: false, 0 or Unspecified.
  NativeBridge::SetCurrentActivity(nullptr);
  EXPECT_FALSE(bridge.ShowRewardedVideoAd({std::string("Revive")}));
  EXPECT_EQ(bridge.GetAppType({}), 0);
  EXPECT_EQ(bridge.GetAppLanguage({}), Language::Unspecified);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "调用Android层参数为【Revive;】的方法【ShowRewardedVideoAd】时发生错误：no current activity"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "调用Android层参数为【空】的方法【GetAppType】时发生错误：no current activity"));
  // The recording activity still exists, but it is no longer the current one and must not be
  // reached.
  EXPECT_TRUE(activity.Calls.empty());
}

TEST_F(PlatformAndroidTest, AppTypeIsAskedForDuringTheFirst30SecondsAndKeptAfterwards) {
  activity.Answers["GetAppType"] = std::string("5");
  EXPECT_EQ(bridge.GetAppType({}), 5);
  // A -1 is a real answer, not a mark for "not read yet": it is kept below without asking again.
  activity.Answers["GetAppType"] = std::string("-1");
  world.Frame(29.5f);
  EXPECT_EQ(bridge.GetAppType({}), -1) << "asked again within 30 s";
  EXPECT_EQ(activity.Calls.size(), 2u);
  EXPECT_EQ(activity.Calls[0].Signature, "()Ljava/lang/String;");
  world.Frame(1.5f);  // 31 s since the start
  activity.Answers["GetAppType"] = std::string("7");
  EXPECT_EQ(bridge.GetAppType({}), -1) << "a later answer replaced the value read in time";
  EXPECT_EQ(activity.Calls.size(), 2u) << "the native layer was asked after 30 s";
}

TEST_F(PlatformAndroidTest, AnAppTypeThatIsNotAWholeNumberGivesZeroAndIsKeptSo) {
  struct Case {
    const char* Answer;
    std::int32_t AppType;
  };
  // A sign and surrounding white space are accepted, but the rest must be a whole number: "1.5"
  // and "7x" fail, and 99999999999 fails because it exceeds the 32-bit maximum of 2147483647.
  const Case cases[] = {{"-1", -1}, {"+3", 3}, {" 12\n", 12}, {"abc", 0}, {"", 0}, {"1.5", 0}, {"7x", 0}, {"99999999999", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Answer);
    activity.Answers["GetAppType"] = std::string(c.Answer);
    log.Clear();
    EXPECT_EQ(bridge.GetAppType({}), c.AppType);
    // Expecting the warning exactly where the result is 0 works because no row has "0" as a valid
    // answer; such a row would need its own expectation.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "的方法【GetAppType】时发生错误：the answer"), c.AppType == 0);
  }
  activity.Answers["GetAppType"] = std::string("abc");
  bridge.GetAppType({});
  // Past the 30 seconds the kept 0 is returned, although the activity would now answer 4.
  world.Frame(31);
  activity.Answers["GetAppType"] = std::string("4");
  EXPECT_EQ(bridge.GetAppType({}), 0) << "the failed read is what is kept";
}

TEST_F(PlatformAndroidTest, QuitIsAllowedOnlyForANativeZero) {
  struct Case {
    NativeResult Answer;
    bool Throws;
    bool Allowed;
    const char* Line;
  };
  // In the last row the answer 5 would forbid quitting, but the call throws before it counts, so
  // the result reads as 0 and quitting is allowed.
  const Case cases[] = {
      {std::int32_t{0}, false, true, "允许Vantor退出？：True，返回值为：0"},
      {std::int32_t{1}, false, false, "允许Vantor退出？：False，返回值为：1"},
      {std::int32_t{-1}, false, false, "允许Vantor退出？：False，返回值为：-1"},
      {std::int32_t{5}, true, true, "允许Vantor退出？：True，返回值为：0"},  // a failed call reads as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    activity.Answers["AllowVantorQuit"] = c.Answer;
    // Cleared for each row so that a throw set for one row does not carry over to the next.
    activity.Throwing.clear();
    if (c.Throws) activity.Throwing.insert("AllowVantorQuit");
    log.Clear();
    EXPECT_EQ(bridge.AllowVantorQuit(), c.Allowed);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.Line));
    EXPECT_EQ(activity.Calls.back().Signature, "()I");
  }
}

TEST_F(PlatformAndroidTest, QuitEndsTheGameItselfWhenAllowedElseAsksTheNativeLayerWithTheLanguage) {
  activity.Answers["AllowVantorQuit"] = std::int32_t{0};
  EXPECT_TRUE(bridge.Quit({std::int32_t{14}}));
  EXPECT_EQ(quits, 1);
  // When quitting is allowed the bridge runs its own callback and the native Quit is not called.
  EXPECT_EQ(activity.Methods(), std::vector<std::string>{"AllowVantorQuit"});

  activity.Answers["AllowVantorQuit"] = std::int32_t{1};
  activity.Calls.clear();
  // The answer 1 forbids the game from ending itself, so the counter stays at 1 and the native
  // layer is asked to quit instead.
  EXPECT_TRUE(bridge.Quit({std::int32_t{14}, std::string("extra")}));
  EXPECT_EQ(quits, 1);
  ASSERT_EQ(activity.Methods(), (std::vector<std::string>{"AllowVantorQuit", "Quit"}));
  EXPECT_EQ(activity.Calls[1].Signature, "(I)V") << "only the language goes across";
  EXPECT_TRUE(bridge.Quit({}));
  EXPECT_EQ(activity.Calls.back().Signature, "()V");

  activity.Calls.clear();
  // The permission is asked first and the parameter is checked afterwards, so the record holds the
  // question but no Quit call.
  EXPECT_FALSE(bridge.Quit({std::string("English")}));
  EXPECT_EQ(activity.Methods(), std::vector<std::string>{"AllowVantorQuit"}) << "a text is no language number";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "调用Android层参数为【English;】的方法【Quit】时发生错误：the first parameter must be a 32-bit number"));
}

TEST_F(PlatformAndroidTest, AppLanguageIsTheLanguageOfTheNativeNumber) {
  activity.Answers["GetAppLanguage"] = std::int32_t{28};
  EXPECT_EQ(bridge.GetAppLanguage({}), Language::Korean);
  EXPECT_EQ(activity.Calls.back().Signature, "()I");
  EXPECT_EQ(bridge.GetAppLanguage({std::int32_t{1}}), Language::Korean);
  EXPECT_EQ(activity.Calls.back().Signature, "(I)I") << "given arguments are passed on";
  // A number that matches no language gives Unspecified instead of being cast blindly.
  activity.Answers["GetAppLanguage"] = std::int32_t{999};
  EXPECT_EQ(bridge.GetAppLanguage({}), Language::Unspecified);
  // The call itself succeeds here; it is the type of the answer that is refused, and the warning
  // names the signature and the type returned.
  activity.Answers["GetAppLanguage"] = std::string("Korean");
  EXPECT_EQ(bridge.GetAppLanguage({}), Language::Unspecified) << "a text is no language number";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "的方法【GetAppLanguage】时发生错误：GetAppLanguage()I returned String"));
}

}  // namespace
}  // namespace crash
