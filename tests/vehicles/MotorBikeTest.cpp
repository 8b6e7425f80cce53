// The motorbike's controller: pushes from the stick ball's position past its thresholds, the
// flame, the wheel spin and the lean, the wait for the in-game form, and the hit.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "flow/EventBulletAttack.h"
#include "platform/kits/TweenSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/MotorBike.h"
#include "vehicles/VehicleWorld.h"

namespace crash::test {
namespace {

class MotorBikeTest : public VehicleWorld {
 protected:
  // The body sits on the parent and the controller on the model below it, so pushes are read from
  // the parent while lean and spin are read from the model and its wheels. No ball is set here,
  // which leaves the controller's own lookup open to be tested.
  MotorBikeTest() {
    SceneObject& sport = world().CreateObject("SportBike");
    sport.SetTag("Player");
    body = sport.AddComponent<RigidBody>();
    body->SetMass(2000);
    body->SetUseGravity(false);
    sport.AddComponent<BoxCollider>();
    model = &world().CreateObject("Model", &sport);
    front = &world().CreateObject("FrontWheel", model);
    back = &world().CreateObject("BackWheel", model);
    fire = &world().CreateObject("Fire", model);
    fire->SetActive(false);
    bike = model->AddComponent<MotorBike>();
    bike->FrontWheel = front;
    bike->BackWheel = back;
    bike->Fire = fire;
    SceneObject& stick = world().CreateObject("MotorStick");
    ball = &world().CreateObject("MotorControlBall", &stick);
  }

  /// Sets the ball and runs one frame; the pushes of that frame wait for the next step.
  void Hold(Vec2 offset) {
    bike->SetControlBall(ball);
    ball->GetNode().SetLocalPosition({offset.x, offset.y, 0});
    Step();
  }
  Vec3 PendingForce() const {
    // Bullet adds up the forces applied to a body and clears them once it has stepped, so after a
    // frame this holds what that frame has pushed.
    const btVector3 f = body->BulletBody().getTotalForce();
    return {f.x(), f.y(), f.z()};
  }
  float WheelDegrees(SceneObject* wheel) const {
    // Angles past 180 are folded to negative ones, so a wheel turned back by 14.4 degrees reads
    // -14.4 and not 345.6.
    const float x = wheel->GetNode().LocalEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
  float Lean() const {
    const float z = model->GetNode().LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  std::size_t Tweens() { return TweenSystem::Of(world()).ActiveCount(); }

  RigidBody* body = nullptr;
  SceneObject* model = nullptr;
  SceneObject* front = nullptr;
  SceneObject* back = nullptr;
  SceneObject* fire = nullptr;
  SceneObject* ball = nullptr;
  MotorBike* bike = nullptr;
};

struct BallCase {
  Vec2 Ball;
  Vec3 Push;        // in units of 30000 N, world axes (the bike faces +Z); sideways only its sign
  bool Fire;
  bool CentreLean;  // the lean back to the middle started
  float Spin;       // wheel spin, degrees
};

class MotorBikeBallTest : public MotorBikeTest, public ::testing::WithParamInterface<BallCase> {};

TEST_P(MotorBikeBallTest, ThePushFlameSpinAndLeanFollowTheThresholds) {
  const BallCase& c = GetParam();
  // A frame without a ball comes first, so tweens already running by then count in the baseline
  // and not as started by the ball.
  Step();
  const std::size_t tweens = Tweens();
  Hold(c.Ball);
  // The two comparisons give 1, 0 or -1 with a dead band of 1 N: a push of -500 gives 0 - 1 = -1.
  const Vec3 push = PendingForce();
  // Sideways the push sets in gently (the steering's ramp); only its side is fixed here.
  EXPECT_EQ((push.x > 1) - (push.x < -1), static_cast<int>(c.Push.x));
  EXPECT_LT(std::fabs(push.x), MotorBike::kPush);
  EXPECT_NEAR(push.y, 0, 1e-2);
  EXPECT_NEAR(push.z, c.Push.z * MotorBike::kPush, 1e-2);
  EXPECT_EQ(fire->ActiveSelf(), c.Fire);
  // An unsigned difference, which holds only while no earlier tween ends during the frame.
  const std::size_t started = Tweens() - tweens;
  const bool sideways = c.Push.x != 0;
  // A sideways push starts one tween and a ball in the middle starts the centring one: {0, 31}
  // gives 1 + 0, {40, 40} gives 0 + 1, and {30, 0} gives none.
  EXPECT_EQ(started, (c.CentreLean ? 1u : 0u) + (sideways ? 1u : 0u));
  EXPECT_NEAR(WheelDegrees(front), c.Spin, 1e-3);
  EXPECT_NEAR(WheelDegrees(back), c.Spin, 1e-3);
}

// The values sit on both sides of 30, where nothing pushes yet. The middle is judged by the
// sideways offset alone, so {0, 30} still centres the lean, and a backward push spins the wheels
// without lighting the flame.
INSTANTIATE_TEST_SUITE_P(
    Ball, MotorBikeBallTest,
    ::testing::Values(BallCase{{0, 0}, {0, 0, 0}, false, true, 0},
                      BallCase{{30, 0}, {0, 0, 0}, false, false, 0},      // exactly at the threshold: nothing runs
                      BallCase{{-30, 0}, {0, 0, 0}, false, false, 0},
                      BallCase{{30.5f, 0}, {1, 0, 0}, true, false, 0},
                      BallCase{{-31, 0}, {-1, 0, 0}, true, false, 0},
                      BallCase{{0, 30}, {0, 0, 0}, false, true, 0},
                      BallCase{{0, 31}, {0, 0, 1}, true, true, 14.4f},
                      BallCase{{0, -31}, {0, 0, -1}, false, true, -14.4f},
                      BallCase{{40, 40}, {1, 0, 1}, true, false, 14.4f}));

TEST_F(MotorBikeTest, ItLeansIntoASidewaysPushAndBackWhenTheBallCentres) {
  // Right is a negative lean about Z. The 120 frames give the lean time to reach its full 30
  // degrees before it is measured, and the same again to come back.
  for (int i = 0; i < 120; ++i) Hold({50, 0});
  EXPECT_NEAR(Lean(), -30, 1);
  for (int i = 0; i < 120; ++i) Hold({0, 0});
  EXPECT_NEAR(Lean(), 0, 1);
}

TEST_F(MotorBikeTest, AfterAHitTheBallPushesNothingButTheLeanStillCentres) {
  for (int i = 0; i < 90; ++i) Hold({50, 0});
  FireNow<EventBulletAttack>();
  EXPECT_TRUE(bike->isDead);
  const float lean = Lean();
  // Past the threshold both ways, so a living rider would be pushed forward and sideways and the
  // wheels would spin; all of it must stay at zero.
  Hold({50, 50});
  EXPECT_NEAR(PendingForce().Length(), 0, 1e-3);
  EXPECT_NEAR(WheelDegrees(front), 0, 1e-3);
  EXPECT_NEAR(Lean(), lean, 0.5f) << "no new lean to the side";
  // Centring works even when dead, so this lean has to come back although the pushes are off.
  for (int i = 0; i < 120; ++i) Hold({0, 0});
  EXPECT_NEAR(Lean(), 0, 1);
}

TEST_F(MotorBikeTest, WithoutABallItWaitsForTheInGameFormThenReadsItsBall) {
  // The controller has to find this ball by itself, so the test steps the world directly; Hold
  // would hand it the fixture's ball and skip the lookup.
  SceneObject& form = world().CreateObject("GameForm(Clone)");
  SceneObject& panel = world().CreateObject("MotorBikeControl", &form);
  SceneObject& formBall = world().CreateObject("MotorControlBall", &panel);
  // 60 is well past the threshold, so the first frame that reads this ball must push.
  formBall.GetNode().SetLocalPosition({0, 60, 0});
  Step();
  EXPECT_EQ(bike->ControlBall(), &formBall);
  EXPECT_NEAR(PendingForce().Length(), 0, 1e-3) << "the frame of the lookup ends there";
  Step();
  EXPECT_NEAR(PendingForce().z, MotorBike::kPush, 1e-2);

  world().Destroy(form);
  // Two frames pass before the checks, so the last push made with the ball has been used up by a
  // step and cannot be mistaken for a new one.
  Step();
  Step();
  EXPECT_EQ(bike->ControlBall(), nullptr);
  EXPECT_NEAR(PendingForce().Length(), 0, 1e-3);
}

TEST_F(MotorBikeTest, ShownAgainItRidesAgain) {
  FireNow<EventBulletAttack>();
  ASSERT_TRUE(bike->isDead);
  // The parent is hidden, not the model, so the controller goes off and on through its ancestor.
  // The hit fired in between must not leave the bike dead once it is shown.
  model->Parent()->SetActive(false);
  FireNow<EventBulletAttack>();
  model->Parent()->SetActive(true);
  EXPECT_FALSE(bike->isDead);
  // Hiding and showing must end with a single subscription; one left over from before would make
  // this 2.
  EXPECT_EQ(bus().HandlerCount(EventBulletAttack::EventId()), 1);
  // Riding is checked by its push as well, since isDead alone would not show that the ball is read
  // again.
  Hold({0, 50});
  EXPECT_NEAR(PendingForce().z, MotorBike::kPush, 1e-2);
}

}  // namespace
}  // namespace crash::test
