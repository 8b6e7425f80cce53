/*
 * Drives coroutines and delayed calls through a World one frame at a time and checks when they
 * resume, stop or are refused. A Host component on one object starts the work, Frame advances it,
 * and a flag, counter or log held by the test records what ran. Game-time waits follow the time
 * scale and real-time waits do not, so several tests change the scale and count frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

struct Host : Component {};

// The coroutine keeps a reference to `done`, not a copy, so the flag must outlive the routine.
Routine WaitThenMark(float seconds, bool& done) {
  co_await WaitSeconds{seconds};
  done = true;
}

Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame{};
  log.push_back("next frame");
  co_await EndOfFrame{};
  log.push_back("end of frame");
  co_await WaitRealSeconds{0.5f};
  log.push_back("real");
}

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : object(world.CreateObject("Host")), host(*object.AddComponent<Host>()) {}
  // Runs headless frames of 1/60 s until `done` or `maxFrames`; returns the frames run.
  int FramesUntil(const bool& done, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      world.Frame(1.0f / 60.0f);
      if (done) return i;
    }
    return -1;
  }
  // Must stay declared before the two references: members are initialised in declaration order,
  // and the object and its Host are created from this world.
  World world;
  SceneObject& object;
  Host& host;
};

struct ScaleCase {
  float Scale;
  int ExpectedFrames;  // frames of 1/60 s real time for a 1 s wait; -1: never
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, OneSecondWaitStretchesWithTheTimeScale) {
  world.GetTime().SetTimeScale(GetParam().Scale);
  bool done = false;
  host.StartRoutine(WaitThenMark(1.0f, done));
  const int frames = FramesUntil(done, 400);
  if (GetParam().ExpectedFrames < 0) {
    EXPECT_EQ(frames, -1);
  } else {
    // One frame of slack, because summing 1/60 s steps in floating point can reach the full second
    // a frame early or late.
    EXPECT_NEAR(frames, GetParam().ExpectedFrames, 1);
  }
}

TEST_P(RoutineScaleTest, DelayedCallStretchesWithTheTimeScale) {
  world.GetTime().SetTimeScale(GetParam().Scale);
  bool done = false;
  host.Invoke("SendFail", 1.0f, [&] { done = true; });
  const int frames = FramesUntil(done, 400);
  if (GetParam().ExpectedFrames < 0) {
    EXPECT_EQ(frames, -1);
    EXPECT_TRUE(host.IsInvoking("SendFail"));
  } else {
    EXPECT_NEAR(frames, GetParam().ExpectedFrames, 1);
    EXPECT_FALSE(host.IsInvoking("SendFail"));
  }
}

// 1 s of game time: 60 frames at scale 1, 300 frames (5 real seconds) at 0.2, never at 0.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{0.2f, 300}, ScaleCase{0.0f, -1}));

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenEachKindOfWait) {
  std::vector<std::string> log;
  host.StartRoutine(Steps(log));
  EXPECT_EQ(log, std::vector<std::string>{"begin"});
  world.Frame(1.0f / 60.0f);
  // Resumed in the routine phase, then again after rendering of the same frame.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "next frame", "end of frame"}));
  world.GetTime().SetTimeScale(0);  // real-time waits ignore the scale
  for (int i = 0; i < 29; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(log.size(), 3u);
  // 0.5 s is 30 frames. The 29 above make about 0.483 s, and these two bring it to 31, so rounding
  // at the exact boundary cannot matter.
  world.Frame(1.0f / 60.0f);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(log.back(), "real");
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesForGood) {
  bool done = false;
  host.StartRoutine(WaitThenMark(0.1f, done));
  EXPECT_EQ(world.RoutineCount(), 1u);
  object.SetActive(false);
  object.SetActive(true);
  // The 0.1 s wait would end after about 6 frames, so 60 without a mark show that reactivation
  // does not revive the routine.
  EXPECT_EQ(FramesUntil(done, 60), -1);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineIsSafe) {
  int resumes = 0;
  // A lambda coroutine reads its captures through the lambda object, so it needs this named
  // variable, which outlives the routine; a temporary would leave them dangling.
  auto selfStopping = [&]() -> Routine {
    for (;;) {
      ++resumes;
      // Run 1 happens at the start and run 3 in the second frame. The body still goes on to its
      // co_await after the stop, so its state must last until it suspends there.
      if (resumes == 3) host.StopAllRoutines();
      co_await NextFrame{};
    }
  };
  host.StartRoutine(selfStopping());
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(resumes, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  object.SetActive(false);
  bool done = false;
  EXPECT_EQ(host.StartRoutine(WaitThenMark(0, done)), 0u);
  EXPECT_FALSE(done);
}

TEST_F(RoutineTest, CancelInvokeByNameLeavesOthers) {
  int a = 0, b = 0;
  host.Invoke("A", 0.1f, [&] { ++a; });
  host.Invoke("B", 0.1f, [&] { ++b; });
  host.CancelInvoke("A");
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(RoutineTest, RepeatingInvokeAndDestroyCancelsIt) {
  int n = 0;
  host.InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++n; });
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(n, 5);  // at 0, 0.25, 0.5, 0.75 and 1 s
  world.Destroy(object);
  for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(n, 5);
}

TEST_F(RoutineTest, DelayedDestroyWaitsInScaledTime) {
  world.Destroy(object, 0.5f);
  // Set after the Destroy call, yet it still counts: 0.5 s at half speed takes 60 frames. After 58
  // frames about 0.483 s have passed, after 62 about 0.517 s.
  world.GetTime().SetTimeScale(0.5f);
  for (int i = 0; i < 58; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_NE(world.Find("Host"), nullptr);
  for (int i = 0; i < 4; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_EQ(world.Find("Host"), nullptr);
}

}  // namespace
}  // namespace crash
