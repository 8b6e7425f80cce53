// The receiver of the native layer's messages: reward names turned into the revive and unlock
// events and the stored unlock flags; unknown and empty names refused; a failed video opens
// the failure form.

#include "ads/NativeMsgReceiver.h"

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "data/AssetFolder.h"
#include "flow/TestForms.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingStore.h"
#include "ui/UIExtension.h"

namespace crash {
namespace {

using test::AdsWorld;
using test::RewardJournal;

// Drives a receiver component through the message dispatch of the framework's root object and
// reads the results in three places: the events in the journal, the flags in the setting store and
// the lines in the log. Queued events reach the journal only through NextEventUpdate, so checks
// before and after that call tell an immediate event from a queued one. A second fixture loads the
// form table and runs whole frames, because a failed video is judged by the form it opens.
class NativeMsgReceiverTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the journal and the log capture already listen
  // while the component is attached.
  NativeMsgReceiverTest() { receiver = w.FrameworkObject().AddComponent<NativeMsgReceiver>(); }

  /// Sends `method` to the framework's root object as the native layer's message would arrive.
  void Send(const std::string& method, const std::string& argument) {
    EXPECT_TRUE(w.FrameworkObject().SendMessage(method, argument)) << method << " was not answered";
  }
  /// The event bus's next update.
  void NextEventUpdate() { GameEntry::Event().Update(); }

  // Declared before the journal, which is built from the event component that GameEntry hands out;
  // destruction runs the other way round, so the journal goes first.
  AdsWorld w;
  NativeMsgReceiver* receiver = nullptr;
  RewardJournal journal{GameEntry::Event()};
  LogCapture log;
};

TEST_F(NativeMsgReceiverTest, ReviveFiresTheReviveEventAtOnceAndTheUnlockEventOnTheNextUpdate) {
  Send("OnRewardedVideoAdSuccess", "Revive");
  EXPECT_EQ(journal.Entries, std::vector<std::string>{"Revive"}) << "the revive came after the message returned";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "视频播放完毕,发放名为Revive的奖励."));
  NextEventUpdate();
  // The journal accumulates, so the immediate entry stays in front and the queued one is appended.
  EXPECT_EQ(journal.Entries, (std::vector<std::string>{"Revive", "Unlock(Revive)"}));
  EXPECT_FALSE(GameEntry::Setting().Has("Revive")) << "a revive is no unlock flag";
}

TEST_F(NativeMsgReceiverTest, AVehicleRewardStoresAndSavesItsUnlockFlag) {
  for (const char* vehicle : {"Bike", "Car", "FlyChair", "MotorBike"}) {
    SCOPED_TRACE(vehicle);
    // Without this the previous vehicle's unlock entry would still be there and the emptiness
    // check below would fail.
    journal.Entries.clear();
    Send("OnRewardedVideoAdSuccess", vehicle);
    EXPECT_TRUE(GameEntry::Setting().GetBool(vehicle));
    EXPECT_FALSE(GameEntry::Setting().HasUnsavedChanges()) << "the unlock would be lost if the game were killed now";
    EXPECT_TRUE(journal.Entries.empty()) << "the unlock event is queued, not fired at once";
    NextEventUpdate();
    EXPECT_EQ(journal.Entries, std::vector<std::string>{std::string("Unlock(") + vehicle + ")"});
  }
  // A second store opened on the same folder has to get the flag from disk, which shows that the
  // save reached the file and not just memory.
  SettingStore reread(GameEntry::Setting().FilePath().parent_path());
  EXPECT_TRUE(reread.GetBool("FlyChair"));
}

TEST_F(NativeMsgReceiverTest, EverySuccessMessageGrantsAndEachMessageGrantsOnce) {
  Send("OnBannerAdSuccess", "Car");
  Send("OnFullScreeAdSuccess", "Bike");
  Send("MsgProcess", "MotorBike");
  Send("OnRewardedVideoAdSuccess", "Revive");
  Send("OnRewardedVideoAdSuccess", "Revive");
  NextEventUpdate();
  // Five messages give seven entries: the two revives fire while their messages are handled, so
  // they come first although they were sent last, and the five unlock events follow in sending
  // order.
  const std::vector<std::string> expected{"Revive",         "Revive",          "Unlock(Car)",   "Unlock(Bike)",
                                          "Unlock(MotorBike)", "Unlock(Revive)", "Unlock(Revive)"};
  EXPECT_EQ(journal.Entries, expected);
}

TEST_F(NativeMsgReceiverTest, UnknownAndEmptyRewardNamesAreRefusedAndChangeNothing) {
  struct Case {
    const char* Name;
    const char* Warning;
  };
  const Case cases[] = {
      {"", "发放奖励【null or empty】失败."},
      {"Gold", "发放奖励Gold失败."},
      {"bike", "发放奖励bike失败."},  // names are compared exactly
      {"Revive ", "发放奖励Revive 失败."},
  };
  const int settings = GameEntry::Setting().Count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    log.Clear();
    EXPECT_FALSE(receiver->MsgProcess(c.Name));
    Send("OnRewardedVideoAdSuccess", c.Name);
    // Two warnings per name: one from the direct call and one from the message. Send also expects
    // an answer, so a refused reward still counts as a handled message.
    EXPECT_EQ(log.Count(c.Warning), 2);
    EXPECT_FALSE(log.Contains("视频播放完毕"));
  }
  // Runs the queue once, so that an unlock event queued by mistake would show up in the journal.
  NextEventUpdate();
  EXPECT_TRUE(journal.Entries.empty());
  EXPECT_EQ(GameEntry::Setting().Count(), settings);
}

TEST_F(NativeMsgReceiverTest, ADirectRewardMessageWithoutANameOnlyLogs) {
  // Unlike the success message, which warns about an empty name, this one logs a single line that
  // no reward is given.
  Send("OnRewardedVideoAd", "");
  NextEventUpdate();
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Message, "视频播放完毕,不发放奖励.");
  EXPECT_TRUE(journal.Entries.empty());
}

TEST_F(NativeMsgReceiverTest, RegistrationsRefuseEmptyAndTakenNamesAndKeepTheFirstHandler) {
  // These five names are registered by the receiver itself; the test has added nothing yet.
  for (const char* name : {"Revive", "Car", "MotorBike", "FlyChair", "Bike"}) EXPECT_TRUE(receiver->HasEvent(name));
  std::vector<std::string> handled;
  EXPECT_FALSE(receiver->AddEvent("Revive", [&](const std::string& n) { handled.push_back("second " + n); }));
  EXPECT_FALSE(receiver->AddEvent("", [&](const std::string& n) { handled.push_back(n); }));
  // An empty handler is refused and leaves the name free, which is why the next registration of
  // Gold succeeds.
  EXPECT_FALSE(receiver->AddEvent("Gold", {}));
  EXPECT_TRUE(receiver->AddEvent("Gold", [&](const std::string& n) { handled.push_back("gold " + n); }));
  EXPECT_TRUE(receiver->MsgProcess("Gold"));
  EXPECT_TRUE(receiver->MsgProcess("Revive"));
  // Had the refused registration replaced the first handler, "second Revive" would stand here as
  // well.
  EXPECT_EQ(handled, std::vector<std::string>{"gold Gold"});
  EXPECT_EQ(journal.Entries, std::vector<std::string>{"Revive"}) << "the first Revive handler stayed";

  EXPECT_FALSE(receiver->RemoveEvent(""));
  EXPECT_FALSE(receiver->RemoveEvent("Silver"));
  EXPECT_TRUE(receiver->RemoveEvent("Gold"));
  EXPECT_FALSE(receiver->HasEvent("Gold"));
  // After removal the name is treated like one that was never registered.
  EXPECT_FALSE(receiver->MsgProcess("Gold"));
}

// The failure form opens from its row of the real UIForm table, over whatever is shown.
class NativeMsgReceiverFailTest : public ::testing::Test {
 protected:
  // The layout is written before the world is built on the asset folder; holding the world by
  // pointer makes that order possible, since a plain member would be built before this body runs.
  NativeMsgReceiverFailTest() {
    WriteTestFormLayout(assets, "AdFailForm");
    w = std::make_unique<AdsWorld>(assets.Root());
    w->Services.LoadTables({"UIForm"});
    GameEntry::UI().AddUIGroup("Top");
    w->FrameworkObject().AddComponent<NativeMsgReceiver>();
  }

  // Declared before the world so that the folder outlives it.
  AssetFolder assets{true};
  std::unique_ptr<AdsWorld> w;
};

TEST_F(NativeMsgReceiverFailTest, AFailedVideoOpensTheFailureFormOnce) {
  EXPECT_TRUE(w->FrameworkObject().SendMessage("OnRewardedVideoAdFail", "ignored payload"));
  w->RunFrames(2);
  EXPECT_TRUE(UIExtension::HasUIForm(GameEntry::UI(), UIFormId::AdFailForm, "Top"));
  // The form is still open from the first failure, so this message must not stack a second one;
  // the group's count of 1 below checks that.
  w->FrameworkObject().SendMessage("OnRewardedVideoAdFail", "");
  w->RunFrames(2);
  EXPECT_EQ(GameEntry::UI().GetUIGroup("Top")->UIFormCount(), 1);
}

}  // namespace
}  // namespace crash
