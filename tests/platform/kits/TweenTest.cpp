// Tweens of local rotation and local height: eases, scaled time, shortest turns, callbacks,
// and ending with their object or by handle.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/kits/Tween.h"
#include "platform/kits/TweenSystem.h"

namespace crash {
namespace {

// Starts tweens on one object's node, runs the world frame by frame and checks the pose, the count
// of completions and the handle. Starting a tween returns a handle that can set its ease and
// callback or kill it, while world.Frame moves it on by scaled time. The completion counter tells
// a tween that ran to its end from one that was killed, since only the first calls back. Run
// counts frames, so the time scale decides how much game time they cover.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  Node& node() { return object.GetNode(); }
  float Height() { return node().LocalPosition().y; }

  World world;
  // Declared after world because its initializer creates the object there.
  SceneObject& object = world.CreateObject("Chair");
  int completions = 0;
  std::function<void()> countCompletion = [this] { ++completions; };
};

TEST(Ease, RunsFromZeroToOneWithoutLeavingTheRange) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
    EXPECT_EQ(EaseValue(ease, 0), 0);
    EXPECT_EQ(EaseValue(ease, 1), 1);
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
      const float v = EaseValue(ease, i / 100.0f);
      // Starting from 0 and never falling also proves that no value is negative.
      EXPECT_GE(v, last);
      EXPECT_LE(v, 1);
      last = v;
    }
  }
  // Out-quad is ahead of linear and in-quad behind it; in-out-quad meets linear halfway.
  EXPECT_GT(EaseValue(Ease::OutQuad, 0.3f), 0.3f);
  // The usual quadratics give 0.3 * 0.3 = 0.09 for in and 1 - 0.7 * 0.7 = 0.51 for out.
  EXPECT_LT(EaseValue(Ease::InQuad, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
}

TEST_F(TweenTest, HeightFollowsTheDefaultOutQuadOnScaledTime) {
  Tween::LocalHeight(node(), 2, 1).OnComplete(countCompletion);
  world.GetTime().SetTimeScale(0.5f);
  Run(60);  // half a second of game time
  // Out-quad at 0.5 is 0.75, so the height should be about 1.5; a linear default would give 1.
  EXPECT_NEAR(Height(), 2 * EaseValue(Ease::OutQuad, 0.5f), 1e-3f);
  EXPECT_EQ(completions, 0);
  world.GetTime().SetTimeScale(1);
  // The remaining half second takes 30 frames at full scale, and one more absorbs rounding in the
  // summed frame times.
  Run(31);
  EXPECT_FLOAT_EQ(Height(), 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, HeightLeavesTheOtherAxesToWhoeverMovesThem) {
  Tween::LocalHeight(node(), 2, 1).SetEase(Ease::Linear);
  Run(30);
  // Moves x and z in mid-tween and writes y back as it stands. A tween that wrote a whole stored
  // position would pull x and z back to 0.
  node().SetLocalPosition({5, node().LocalPosition().y, -3});
  Run(40);
  EXPECT_EQ(node().LocalPosition(), (Vec3{5, 2, -3}));
}

TEST_F(TweenTest, TimeScaleZeroHoldsItUntilTimeRunsAgain) {
  TweenHandle handle = Tween::LocalHeight(node(), 2, 1).OnComplete(countCompletion);
  Run(15);
  const float held = Height();
  world.GetTime().SetTimeScale(0);
  // Five seconds of unscaled time, so a one-second tween that ignored the scale would have
  // finished long before.
  Run(300);
  EXPECT_EQ(Height(), held);
  EXPECT_TRUE(handle.IsActive());
  EXPECT_EQ(completions, 0);
  world.GetTime().SetTimeScale(1);
  Run(60);
  EXPECT_EQ(Height(), 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationArrivesAtOnceAndCompletesAtTheNextStepEvenWhenPaused) {
  world.GetTime().SetTimeScale(0);
  TweenHandle handle = Tween::LocalHeight(node(), 3, 0).OnComplete(countCompletion);
  EXPECT_EQ(Height(), 3);
  EXPECT_EQ(completions, 0);  // never inside the call that started it
  // This frame adds no game time, so completion cannot depend on time having passed.
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, CompletionRunsOnceAndTheHandleGoesInactive) {
  TweenHandle handle = Tween::LocalRotation(node(), {0, 90, 0}, 0.5f).OnComplete(countCompletion);
  EXPECT_TRUE(handle.IsActive());
  Run(120);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_LT(Angle(node().LocalRotation(), Quat::Euler(0, 90, 0)), 1e-3f);
  // The handle of an ended tween does nothing.
  handle.SetEase(Ease::InQuad).OnComplete(countCompletion);
  // Had the dead handle accepted the callback above, the count would reach 2 in the frames that
  // follow.
  handle.Kill();
  Run(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TweenSystem::Of(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationTakesTheShortWayRoundThroughZero) {
  // From 350 to 10 is 20 degrees through zero but 340 the other way. The angle from the start,
  // checked after each frame, would pass 20 early on the long way.
  node().SetLocalEulerAngles({0, 350, 0});
  const Quat start = node().LocalRotation();
  Tween::LocalRotation(node(), {0, 10, 0}, 1).SetEase(Ease::Linear);
  for (int i = 0; i < 60; ++i) {
    Run(1);
    EXPECT_LE(Angle(start, node().LocalRotation()), 20.01f) << "frame " << i;
    // After 30 of 60 frames a linear turn is halfway, at 360, which is the identity.
    if (i == 29) {
      EXPECT_LT(Angle(node().LocalRotation(), Quat::Identity()), 0.5f) << "not through 0 halfway";
    }
  }
  EXPECT_NEAR(node().LocalEulerAngles().y, 10, 1e-3f);
}

TEST_F(TweenTest, TheTweenStartedLastWinsOnTheSameNode) {
  Tween::LocalRotation(node(), {0, 0, 30}, 1);
  // Both tweens last equally long, so the final angle shows which of them had the last word.
  Tween::LocalRotation(node(), {0, 0, -30}, 1);
  Run(70);
  EXPECT_LT(Angle(node().LocalRotation(), Quat::Euler(0, 0, -30)), 1e-3f);
}

TEST_F(TweenTest, KillStopsItWhereItIsWithoutItsCallback) {
  TweenHandle handle = Tween::LocalHeight(node(), 2, 1).OnComplete(countCompletion);
  Run(20);
  handle.Kill();
  const float stopped = Height();
  Run(100);
  EXPECT_EQ(Height(), stopped);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, DeactivatingTheObjectKillsItForGood) {
  TweenHandle handle = Tween::LocalHeight(node(), 2, 1).OnComplete(countCompletion);
  Run(20);
  const float stopped = Height();
  object.SetActive(false);
  Run(10);
  // Reactivation must not resume the tween, and the 100 frames after it are more than enough to
  // finish one that did.
  object.SetActive(true);
  Run(100);
  EXPECT_EQ(Height(), stopped);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, DestroyingTheObjectKillsItWithoutItsCallback) {
  SceneObject& child = world.CreateObject("Model", &object);
  TweenHandle handle = Tween::LocalRotation(child.GetNode(), {0, 90, 0}, 1).OnComplete(countCompletion);
  Run(10);
  // Destroys the parent while the tween is on its child, so the ending has to reach down the
  // hierarchy.
  world.Destroy(object);
  Run(100);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, ACallbackMayStartTheNextTween) {
  Tween::LocalHeight(node(), 1, 0.25f).OnComplete([this] {
    ++completions;
    // Starts a tween while the system is still finishing the previous one. Each takes about 15
    // frames, so 60 cover both.
    Tween::LocalHeight(node(), 0, 0.25f).OnComplete(countCompletion);
  });
  Run(60);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(Height(), 0);
}

// A system like the pointer dispatcher, whose button handler starts the world's first tween.
class ButtonSystem : public FrameSystem {
 public:
  explicit ButtonSystem(Node& node) : m_Node(node) {}
  void EarlyUpdate(float, float) override {
    ++Steps;
    // The fixture adds no tween system, so this first tween brings it into the world while the
    // world is stepping its systems.
    if (Steps == 1) Tween::LocalHeight(m_Node, 2, 1);
  }
  int Steps = 0;

 private:
  Node& m_Node;
};

TEST_F(TweenTest, StartingTheFirstTweenFromAnotherSystemRunsThatSystemOnceAFrame) {
  ButtonSystem& buttons = world.AddService(std::make_unique<ButtonSystem>(node()), 1000);
  Run(3);
  // Were the addition to upset the walk over the systems, this one could be stepped twice in the
  // first frame and the count would be 4.
  EXPECT_EQ(buttons.Steps, 3);
  EXPECT_GT(Height(), 0);
}

TEST(TweenHandle, IsSafeToUseAfterItsWorldIsGone) {
  TweenHandle handle;
  EXPECT_FALSE(handle.IsActive());
  handle.Kill();
  {
    World world;
    // The handle outlives both node and world, so afterwards it must answer without touching
    // either.
    handle = Tween::LocalHeight(world.CreateObject("O").GetNode(), 1, 1);
    EXPECT_TRUE(handle.IsActive());
  }
  EXPECT_FALSE(handle.IsActive());
  handle.SetEase(Ease::Linear).Kill();
}

}  // namespace
}  // namespace crash
