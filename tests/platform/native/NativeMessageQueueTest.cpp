// Messages from the native side: delivered on the main loop in a later frame than posted, to
// the named object only, in order; undeliverable ones are reported.

#include "platform/native/NativeMessageQueue.h"

#include <gtest/gtest.h>

#include <thread>

#include "NativeWorld.h"
#include "platform/engine/Log.h"

namespace crash {
namespace {

using test::Inbox;
using test::NativeWorld;

// Posts one message from its FixedUpdate, which runs before the frame systems' EarlyUpdate:
// a queue that delivered whatever was pending would hand it over in the same frame.
class FixedStepPoster : public Component {
 public:
  // Zero stands for "not posted yet". That works because the world counts its first frame as 1, as
  // the test below checks.
  std::int64_t PostedInFrame = 0;
  void FixedUpdate() override {
    if (PostedInFrame) return;
    PostedInFrame = GetWorld().GetTime().FrameCount();
    NativeMessageQueue::Of(GetWorld()).Post("Receiver", "OnRewardedVideoAdSuccess", "Bike");
  }
};

// Posts another message while it is handling one.
class ChainingReceiver : public Component {
 public:
  std::vector<std::int64_t> Frames;
  void Awake() override {
    OnMessage("First", [this](const std::string&) {
      Frames.push_back(GetWorld().GetTime().FrameCount());
      // The message is addressed by object name, so this component has to sit on an object called
      // "Chain" to hear its own second message.
      NativeMessageQueue::Of(GetWorld()).Post("Chain", "Second");
    });
    OnMessage("Second", [this](const std::string&) { Frames.push_back(GetWorld().GetTime().FrameCount()); });
  }
};

class NativeMessageQueueTest : public ::testing::Test {
 protected:
  NativeMessageQueue& Queue() { return NativeMessageQueue::Of(w.world); }
  // Declared before the log, so the capture begins once the world is built and ends before the
  // world is torn down.
  NativeWorld w;
  LogCapture log;
};

TEST_F(NativeMessageQueueTest, DeliveredInTheFrameAfterTheOneItWasPostedIn) {
  // Asks for the queue before the first frame, so that the poster's FixedUpdate is not the first
  // to reach for it.
  Queue();
  FixedStepPoster& poster = *w.world.CreateObject("Poster").AddComponent<FixedStepPoster>();
  w.world.Frame(0.05f);  // long enough for a fixed step
  ASSERT_EQ(poster.PostedInFrame, 1);
  EXPECT_TRUE(w.inbox->Received.empty()) << "delivered inside the frame that posted it";
  w.Step();
  ASSERT_EQ(w.inbox->Received, std::vector<std::string>{"OnRewardedVideoAdSuccess(Bike)"});
  // Posted in frame 1 and handed over in frame 2. The count of zero below shows that delivery also
  // takes the message out of the queue.
  EXPECT_EQ(w.inbox->Frames.front(), 2);
  EXPECT_EQ(Queue().PendingCount(), 0u);
}

TEST_F(NativeMessageQueueTest, OnlyTheNamedObjectHearsTheMessagesInTheOrderPosted) {
  Inbox& other = *w.world.CreateObject("Other").AddComponent<Inbox>();
  // Posted without an argument. The handler then receives an empty string, which the Inbox writes
  // as "OnRewardedVideoAdFail()".
  Queue().Post("Receiver", "OnRewardedVideoAdFail");
  Queue().Post("Receiver", "OnRewardedVideoAdSuccess", "Revive");
  Queue().Post("Receiver", "OnBannerAdSuccess", "Car");
  w.Step();
  const std::vector<std::string> expected{"OnRewardedVideoAdFail()", "OnRewardedVideoAdSuccess(Revive)", "OnBannerAdSuccess(Car)"};
  EXPECT_EQ(w.inbox->Received, expected);
  EXPECT_TRUE(other.Received.empty());
}

TEST_F(NativeMessageQueueTest, AMessagePostedWhileHandlingOneWaitsForTheNextFrame) {
  ChainingReceiver& chain = *w.world.CreateObject("Chain").AddComponent<ChainingReceiver>();
  Queue().Post("Chain", "First");
  // Frame 1 delivers "First", whose handler posts "Second" while the queue is being handled. The
  // second Step delivers that one in frame 2, hence {1, 2}.
  w.Step();
  w.Step();
  EXPECT_EQ(chain.Frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(NativeMessageQueueTest, AMessageFromAnotherThreadArrivesAtTheNextFrame) {
  w.Step();
  std::thread native([this] { Queue().Post("Receiver", "OnRewardedVideoAdSuccess", "FlyChair"); });
  // Joining first makes sure the post has finished before the count is read. The message must
  // still be pending then, as no frame has run since.
  native.join();
  EXPECT_EQ(Queue().PendingCount(), 1u);
  w.Step();
  EXPECT_EQ(w.inbox->Received, std::vector<std::string>{"OnRewardedVideoAdSuccess(FlyChair)"});
}

TEST_F(NativeMessageQueueTest, UndeliverableMessagesAreReportedAndDropped) {
  SceneObject& hidden = w.world.CreateObject("Hidden");
  // Hidden has an Inbox that answers this very method, so being inactive is the one thing that
  // stops its message.
  hidden.AddComponent<Inbox>();
  hidden.SetActive(false);
  Queue().Post("Nobody", "OnRewardedVideoAdSuccess", "Bike");
  Queue().Post("Hidden", "OnRewardedVideoAdSuccess", "Car");
  // Receiver exists and is active, but this method is not among Inbox::kMethods. It therefore
  // fails for another reason than the two above and gets its own wording.
  Queue().Post("Receiver", "OnSomethingElse", "x");
  w.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Native message OnRewardedVideoAdSuccess(\"Bike\") for \"Nobody\": no active scene object of that name"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "for \"Hidden\": no active scene object of that name"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Native message OnSomethingElse(\"x\") for \"Receiver\": no component of it answers OnSomethingElse"));
  EXPECT_TRUE(w.inbox->Received.empty());
  w.Step();
  // Still one warning for each of the three messages after a second frame. A queue that kept
  // failed messages would have reported them again.
  EXPECT_EQ(log.Count("Native message"), 3) << "a dropped message is not tried again";
}

}  // namespace
}  // namespace crash
