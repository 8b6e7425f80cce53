// The Java bridge on a desktop JVM: the game's Android platform calls the test activity
// (java/crashline/TestActivity.java) through JNI with the native layer's method names and
// argument lists; a Java exception comes back as the platform's warning; advertisements answered
// from Java threads arrive at the named scene object on the main loop.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ads/PlatformAndroid.h"
#include "platform/engine/Log.h"
#include "platform/jni/JniActivity.h"
#include "platform/jni/JniMessageEntry.h"
#include "platform/jni/Jvm.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeCallError.h"
#include "platform/native/NativeMessageQueue.h"
#include "platform/native/NativeWorld.h"

namespace crash {
namespace {

// The field descriptor JNI looks the static field up by: an L, the class name with slashes and a
// semicolon.
constexpr const char* kActivityType = "Lcrashline/TestActivity;";

NativeArguments Texts(std::initializer_list<const char*> texts) {
  NativeArguments args;
  for (const char* text : texts) args.emplace_back(std::string(text));
  return args;
}

// Puts a fresh Java activity behind the native bridge for each test, with an inbox on the scene
// object Framework to collect messages. All tests share one JVM, so whatever a test registers or
// sets has to be undone or replaced.
class JniBridgeTest : public ::testing::Test {
 protected:
  JniBridgeTest() {
    env = test::TestEnv();
    activityClass = env->FindClass("crashline/TestActivity");
    EXPECT_NE(activityClass, nullptr);
    jobject created = env->NewObject(activityClass, env->GetMethodID(activityClass, "<init>", "()V"));
    // Stored in the class's static field, since calls find their target there; a test can take it
    // away again by setting the field to null.
    env->SetStaticObjectField(activityClass, env->GetStaticFieldID(activityClass, "currentActivity", kActivityType),
                              created);
    activity = std::make_unique<JniActivity>(test::TestJvm(), activityClass, kActivityType);
    NativeBridge::SetCurrentActivity(activity.get());
    framework = &w.world.CreateObject("Framework").AddComponent<test::Inbox>()->Object();
    inbox = framework->GetComponent<test::Inbox>();
    EXPECT_TRUE(JniMessageEntry::Register(env, activityClass, NativeMessageQueue::Of(w.world)));
  }
  // The natives and the current activity are released in the body because the members they refer
  // to, the world and the activity, are destroyed right after it.
  ~JniBridgeTest() override {
    JniMessageEntry::Unregister(env, activityClass);
    NativeBridge::SetCurrentActivity(nullptr);
  }

  /// What the Java activity was called with since the last look: "Method(arguments);" each.
  std::string Calls() { return activity->CallString("takeCalls", {}); }

  /// Frames until `count` messages have arrived, or about two seconds have passed.
  void AwaitMessages(std::size_t count) {
    // A timeout is not reported here: the caller has to check the count itself.
    for (int frame = 0; frame < 200 && inbox->Received.size() < count; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      w.Step();
    }
  }

  test::NativeWorld w;
  JNIEnv* env = nullptr;
  jclass activityClass = nullptr;
  std::unique_ptr<JniActivity> activity;
  SceneObject* framework = nullptr;
  test::Inbox* inbox = nullptr;
  // Declared after the world whose time it takes. The callback counts instead of ending the test
  // process.
  PlatformAndroid platform{w.world.GetTime(), [this] { ++quits; }};
  int quits = 0;
  LogCapture log;
};

TEST_F(JniBridgeTest, EveryPlatformCallReachesTheJavaMethodWithItsArguments) {
  struct Case {
    const char* Name;
    std::function<bool(PlatformAndroid&)> Call;
    const char* Java;
  } cases[] = {
      {"rewarded video", [](PlatformAndroid& p) { return p.ShowRewardedVideoAd(Texts({"Revive"})); }, "ShowRewardedVideoAd(Revive);"},
      {"banner", [](PlatformAndroid& p) { return p.ShowBannerAd(Texts({"Bike"})); }, "ShowBannerAd(Bike);"},
      {"full screen", [](PlatformAndroid& p) { return p.ShowFullScreenAd(Texts({"FlyChair"})); }, "ShowFullScreenAd(FlyChair);"},
      {"interstitial", [](PlatformAndroid& p) { return p.ShowInterstitialAd({}); }, "ShowInterstitialAd();"},
      {"more games", [](PlatformAndroid& p) { return p.MoreWonderful({}); }, "MoreWonderful();"},
      {"privacy", [](PlatformAndroid& p) { return p.PrivacyPolicy({}); }, "PrivacyPolicy();"},
      {"contact", [](PlatformAndroid& p) { return p.ContactCustomerService({}); }, "ShowContact();"},
      {"quit, not allowed to end itself", [](PlatformAndroid& p) { return p.Quit({std::int32_t{2}}); },
       "AllowVantorQuit();Quit(2);"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.Call(platform)) << c.Name;
    // Reading the calls also empties the record, so each row sees only its own. Quit asks for
    // permission first and, as the answer is no, passes the 2 on to Java.
    EXPECT_EQ(Calls(), c.Java) << c.Name;
  }
  EXPECT_EQ(quits, 0);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "no call failed";
}

TEST_F(JniBridgeTest, ValuesComeBackFromJava) {
  // Sets the Java side's answers; these setters do not show up in the record of calls read below.
  activity->CallVoid("setAppType", Texts({"-1"}));
  activity->CallVoid("setAppLanguage", {std::int32_t{static_cast<std::int32_t>(Language::English)}});
  EXPECT_EQ(platform.GetAppType({}), -1);
  EXPECT_EQ(platform.GetAppLanguage({}), Language::English);
  // The meaning is turned round: a native 1 gives false here and a 0 gives true.
  EXPECT_FALSE(platform.AllowVantorQuit()) << "the native 1 keeps the game from ending itself";
  activity->CallVoid("setAllowVantorQuit", {std::int32_t{0}});
  EXPECT_TRUE(platform.Quit({std::int32_t{2}}));
  // One AllowVantorQuit comes from the direct question above and one from inside Quit, which then
  // ends the game on its own side.
  EXPECT_EQ(Calls(), "GetAppType();GetAppLanguage();AllowVantorQuit();AllowVantorQuit();") << "no Quit call";
  EXPECT_EQ(quits, 1) << "allowed to end itself, the game quits";
  activity->CallVoid("setAppType", Texts({"seven"}));
  EXPECT_EQ(platform.GetAppType({}), 0) << "an answer that is not a number";
}

TEST_F(JniBridgeTest, AJavaExceptionOrAMissingMethodIsLoggedAndReportedAsFalse) {
  // Makes just the next Java call throw, with this text as the exception's message.
  activity->CallVoid("failNextCall", Texts({"no fill"}));
  EXPECT_FALSE(platform.ShowRewardedVideoAd(Texts({"Revive"})));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "调用Android层参数为【Revive;】的方法【ShowRewardedVideoAd】时发生错误：java.lang.IllegalStateException: no fill"));
  // The Java method takes no arguments, so passing one text leads to a lookup for a signature that
  // does not exist.
  EXPECT_FALSE(platform.ShowInterstitialAd(Texts({"x"})));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "的方法【ShowInterstitialAd】时发生错误：no method ShowInterstitialAd(Ljava/lang/String;)V"));
  activity->CallVoid("failNextCall", Texts({"down"}));
  EXPECT_FALSE(platform.PrivacyPolicy({}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "调用Android层参数为【空】的方法【PrivacyPolicy】"));
  EXPECT_TRUE(platform.PrivacyPolicy({})) << "the bridge goes on after a failure";
  // Called on the activity directly, the failure is an exception; the platform turns it into a
  // warning and false.
  EXPECT_THROW(activity->CallInt("ShowContact", {}), NativeCallError) << "the return type is part of the lookup";
}

TEST_F(JniBridgeTest, WithoutACurrentActivityCallsFailCleanly) {
  // The bridge still has its JniActivity; only the Java object behind it is gone, so the call must
  // look at the field again.
  env->SetStaticObjectField(activityClass, env->GetStaticFieldID(activityClass, "currentActivity", kActivityType), nullptr);
  EXPECT_FALSE(platform.ShowInterstitialAd({}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "时发生错误：no current activity"));
}

TEST_F(JniBridgeTest, RewardsAnsweredFromJavaThreadsArriveAtTheNamedObjectOnTheMainLoop) {
  ASSERT_TRUE(platform.ShowRewardedVideoAd(Texts({"Revive"})));
  ASSERT_TRUE(platform.ShowRewardedVideoAd(Texts({"MotorBike"})));
  // Gives the Java threads time to answer; without it an empty inbox would prove little.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(inbox->Received.empty()) << "nothing is delivered outside the main loop's frames";
  AwaitMessages(2);
  ASSERT_EQ(inbox->Received.size(), 2u);
  // Searched for, not compared by position, because answers from Java threads may come in either
  // order.
  EXPECT_NE(std::find(inbox->Received.begin(), inbox->Received.end(), "OnRewardedVideoAdSuccess(Revive)"),
            inbox->Received.end());
  EXPECT_NE(std::find(inbox->Received.begin(), inbox->Received.end(), "OnRewardedVideoAdSuccess(MotorBike)"),
            inbox->Received.end());
}

TEST(JniActivity, AHostClassWithoutTheActivityFieldIsRefused) {
  JNIEnv* env = test::TestEnv();
  jclass string = env->FindClass("java/lang/String");
  EXPECT_THROW(JniActivity(test::TestJvm(), string, kActivityType), NativeCallError);
  // The failed field lookup leaves a Java exception pending, which must be cleared before throwing
  // or later JNI calls on this thread would break.
  EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
}  // namespace crash
