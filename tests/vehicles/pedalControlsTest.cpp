// The bicycle's pedal controller: the crank, pedals, rider sway and pedalling animation from the
// controls each physics step, the stunt keys and their timed routines, and the hit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/EventBulletAttack.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "vehicles/BicycleRig.h"

#include <btBulletDynamicsCommon.h>

namespace crash::test {
namespace {

constexpr float kFlipTorque = 2500000;

class PedalControlsTest : public BicycleRig {
 protected:
  void SetUp() override { Step(); }  // the controller starts

  /// Torque the stunts added in the last frame, newton metres (pushed to the next step).
  float PendingTorque() const { return static_cast<float>(body->BulletBody().getTotalTorque().length()); }
  // In world axes, so y is the upward lift whatever way the bicycle leans.
  Vec3 PendingForce() const {
    const btVector3 f = body->BulletBody().getTotalForce();
    return {f.x(), f.y(), f.z()};
  }
  // Euler angles come back as 0 to 360, so a small lean to the other side would read as 350. This
  // maps it to -10, which can be compared with the signed marker offset.
  float RiderLean() const {
    const float z = rider->GetNode().LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
};

TEST_F(PedalControlsTest, StartUpFindsTheControlsAndRecordsTheRidingState) {
  EXPECT_EQ(pedals->outsideControls, hub);
  EXPECT_EQ(pedals->ctrlHub, &hub->Object());
  EXPECT_TRUE(pedals->isSound);
  EXPECT_TRUE(pedals->animatorInfo.IsName("Ride a Bike"));
  EXPECT_EQ(pedals->linkToRider, riderAnimation);
}

TEST_F(PedalControlsTest, WithVerticalExactlyZeroTheCrankRestsTheAnimationFreezesAndTheRiderStillSteers) {
  hub->Vertical = 0;
  hub->Horizontal = 0.5f;
  // Starts at 1 so that the 0 found below must have been written by the controller.
  animator->Speed = 1;
  const Vec3 markerBefore = marker->GetNode().LocalPosition();
  Step(5);
  EXPECT_NEAR(CrankDegrees(), 0, 1e-3);
  EXPECT_EQ(animator->Speed, 0);
  // Half steering gives 0.5 * 0.1 = 0.05, still the same after five steps: the offset is set each
  // step, not added up, or it would have reached 0.25.
  EXPECT_NEAR(rider->GetNode().LocalPosition().x, 0.05f, 1e-6);
  EXPECT_EQ(marker->GetNode().LocalPosition(), markerBefore);
}

TEST_F(PedalControlsTest, FullSteeringShiftsTheRiderATenthWhateverThePedalling) {
  for (float vertical : {0.0f, 1.0f, -1.0f}) {
    hub->Vertical = vertical;
    hub->Horizontal = 1;
    // Puts the rider back to the middle, or the 0.1 left by the previous pass would satisfy the
    // check without the controller doing anything.
    rider->GetNode().SetLocalPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(rider->GetNode().LocalPosition().x, 0.1f, 1e-6) << "Vertical " << vertical;
  }
}

TEST_F(PedalControlsTest, PedallingTurnsTheCrankThreeDegreesAStepAndSwaysTheMarkerAndTheRider) {
  hub->Vertical = 1;
  const Quat rightPedal = pedalRight->GetNode().Rotation();
  animator->Speed = 0;
  for (int step = 1; step <= 10; ++step) {
    // Must be read before the step, which leans the rider by the old offset and then rewrites it.
    // After step 1 the crank stands at 3 degrees, its quaternion x is sin(1.5°) = 0.0262, and the
    // marker goes to 0.0262 / 25 - 0.02 = -0.019. Step 2 therefore leans the rider by about -3.8
    // degrees.
    const float markerX = marker->GetNode().LocalPosition().x;
    Step();
    EXPECT_NEAR(CrankDegrees(), 3.0f * step, 1e-2) << "step " << step;
    EXPECT_NEAR(marker->GetNode().LocalPosition().x, std::fabs(crank->GetNode().LocalRotation().x) / 25 - 0.02f, 1e-6);
    EXPECT_NEAR(RiderLean(), markerX * 200, 1e-2) << "the lean follows the marker as it was before the step";
  }
  EXPECT_EQ(animator->Speed, 1);
  EXPECT_LT(Angle(pedalRight->GetNode().Rotation(), rightPedal), 0.05f) << "the right pedal keeps level";
  // Ten steps of 3 degrees make 30, and the left pedal must have turned by as much within its
  // parent's frame.
  EXPECT_NEAR(Angle(pedalLeft->GetNode().LocalRotation(), Quat::Identity()), 30, 0.05f);
}

TEST_F(PedalControlsTest, AMarkerATenthOrMoreOffTheMiddleLeavesTheRiderLeanAlone) {
  hub->Vertical = 1;
  for (float x : {0.1f, -0.1f, 0.25f}) {
    // Seven degrees is a value the sway would not give: a marker at 0.1 would lean the rider 20
    // degrees if it were followed. Both poses are set again on each pass because the step before
    // has moved the marker back to within 0.02 of the middle.
    rider->GetNode().SetLocalEulerAngles({0, 0, 7});
    marker->GetNode().SetLocalPosition({x, 0.3f, 0});
    Step();
    EXPECT_NEAR(RiderLean(), 7, 1e-3) << "marker at " << x;
    EXPECT_NEAR(marker->GetNode().LocalPosition().x, std::fabs(crank->GetNode().LocalRotation().x) / 25 - 0.02f, 1e-6)
        << "the sway still rewrites the marker";
  }
}

TEST_F(PedalControlsTest, WhenTheRecordedStateIsNotRideABikeTheAnimationSpeedIsNeverTouched) {
  // The controller decides by the state it recorded, not by the animator's present one, so
  // overwriting the record is enough to switch off its speed changes.
  pedals->animatorInfo = AnimatorStateInfo{"Idle", 0, 3, true};
  // Neither the 0 of resting nor the 1 of pedalling, so a write of either kind would show.
  animator->Speed = 0.5f;
  for (float vertical : {1.0f, 0.0f}) {
    hub->Vertical = vertical;
    Step(10);
    EXPECT_EQ(animator->Speed, 0.5f) << "Vertical " << vertical;
  }
  EXPECT_TRUE(animator->IsInState("Ride a Bike")) << "even while the rider is in that state";
}

TEST_F(PedalControlsTest, AfterAHitPedallingTurnsTheCrankButLeavesTheAnimationSpeed) {
  // Resting first brings the speed to 0. Pedalling would normally raise it to 1, so a speed still
  // at 0 at the end shows that the hit stopped the writes, while the crank goes on to 5 * 3 = 15
  // degrees.
  hub->Vertical = 0;
  Step();
  ASSERT_EQ(animator->Speed, 0);
  FireNow<EventBulletAttack>();
  EXPECT_TRUE(pedals->isAttack);
  hub->Vertical = 1;
  Step(5);
  EXPECT_NEAR(CrankDegrees(), 15, 1e-2);
  EXPECT_EQ(animator->Speed, 0);
}

TEST_F(PedalControlsTest, TheRiderIsNotMovedOnceItHasLeftTheBike) {
  SceneObject& elsewhere = world().CreateObject("Entity Group - MyBike");
  // Keeps the world pose while changing parent. The controls set next would shift and lean a rider
  // that was still on the bicycle.
  rider->SetParent(&elsewhere, true);
  const Vec3 lying = rider->GetNode().Position();
  const Quat pose = rider->GetNode().Rotation();
  hub->Vertical = 1;
  hub->Horizontal = -1;
  Step(5);
  EXPECT_EQ(rider->GetNode().Position(), lying);
  EXPECT_LT(Angle(rider->GetNode().Rotation(), pose), 1e-3f);
}

TEST_F(PedalControlsTest, TwoBackFlipsAtOnceGiveTwentyTwoPulsesAndTheFirstEndDropsTheHold) {
  // Second press 0.5 s after the first; each flip pulses for 1 s and holds the bike 0.7 s more.
  constexpr int kSecondPress = 25;
  int pulses = 0;
  int dropped = -1;
  // 150 frames are 3 s, enough for the second flip, which starts at 0.5 s and runs to about 2.2 s.
  for (int frame = 0; frame < 150; ++frame) {
    const bool press = frame == 0 || frame == kSecondPress;
    if (press) HoldKey("N");
    Step();
    if (press) HoldKey("N", false);
    // Where the flips overlap, two pulses can land in one frame. Dividing by one pulse's torque
    // counts them both: 5000000 / 2500000 = 2.
    pulses += static_cast<int>(std::lround(PendingTorque() / kFlipTorque));
    // Records just the first frame without the hold. At about 1.7 s the first flip ends while the
    // second has run only 1.2 s, so the hold is a shared flag and not a count of running flips.
    if (frame > 0 && dropped < 0 && !pedals->stuntIsOn) {
      dropped = frame;
      EXPECT_FALSE(pedals->inStunt);
    }
  }
  EXPECT_EQ(pulses, 22);
  const float first = dropped * Time::kFixedDeltaTime;
  EXPECT_GE(first, 1.7f) << "the hold lasts the first flip";
  EXPECT_LT(first - kSecondPress * Time::kFixedDeltaTime, 1.7f) << "it drops while the second still runs";
  EXPECT_FALSE(pedals->stuntIsOn);
}

TEST_F(PedalControlsTest, TheBackFlipLowersTheMarkerToTheBodysHeight) {
  marker->GetNode().SetLocalPosition({0.01f, 0.3f, 0.05f});
  TapKey("N");
  const Vec3 m = marker->GetNode().LocalPosition();
  EXPECT_EQ(m.y, 0);
  EXPECT_EQ(m.z, 0.05f);
}

TEST_F(PedalControlsTest, TheBunnyHopLiftsTheBodyThenPitchesItUpAndDown) {
  TapKey("Space");
  EXPECT_NEAR(PendingForce().y, 40000, 1);
  float pitch[2] = {0, 0};
  int found = 0;
  // Collects the first two frames with a noticeable torque about the crank's right axis, within
  // 0.6 s. The bound on found also keeps the index inside the array, and a pulse that does not
  // come leaves a 0 that fails below.
  for (int i = 0; i < 30 && found < 2; ++i) {
    Step();
    const Vec3 right = crank->GetNode().Right();  // as the routine saw it
    const btVector3 t = body->BulletBody().getTotalTorque();
    const float along = Dot({t.x(), t.y(), t.z()}, right);
    if (std::fabs(along) > 1) pitch[found++] = along;
  }
  EXPECT_NEAR(pitch[0], -14000, 50);
  EXPECT_NEAR(pitch[1], 20000, 50);
}

TEST_F(PedalControlsTest, TheHoldLastsHalfASecondUnlessAFlipStillRuns) {
  TapKey("Slash");
  EXPECT_TRUE(pedals->stuntIsOn);
  // With the frame inside TapKey this makes 27 frames, or 0.54 s, just past the half second.
  Step(26);
  EXPECT_FALSE(pedals->stuntIsOn);

  TapKey("N");
  TapKey("Slash");
  // About 0.6 s after the hold began, its own time is over, but the flip's 1.7 s are not.
  Step(30);
  EXPECT_TRUE(pedals->stuntIsOn) << "the flip still holds the bike when the hold ends";
}

struct StuntKey {
  const char* Key;
  const char* State;
};

class StuntKeyTest : public PedalControlsTest, public ::testing::WithParamInterface<StuntKey> {};

TEST_P(StuntKeyTest, TheKeyPlaysItsStunt) {
  TapKey(GetParam().Key);
  // Gives the animator two more frames after the key press to enter the stunt's state.
  Step(2);
  EXPECT_TRUE(animator->IsInState(GetParam().State)) << animator->CurrentStateName();
}

// Space and B both lead to "bunnyHop", and test names must be unique, so the fourth entry gets an
// extra B: "bunnyHop_" and "bunnyHop_B".
INSTANTIATE_TEST_SUITE_P(Keys, StuntKeyTest,
                         ::testing::Values(StuntKey{"Space", "bunnyHop"}, StuntKey{"N", "backflip360"},
                                           StuntKey{"M", "rightflip180"}, StuntKey{"B", "bunnyHop"},
                                           StuntKey{"2", "manual"}),
                         [](const auto& info) { return std::string(info.param.State) + "_" + (info.index == 3 ? "B" : ""); });

TEST_F(PedalControlsTest, ShownAgainItListensAgainAsANewRide) {
  FireNow<EventBulletAttack>();
  TapKey("N");
  ASSERT_TRUE(pedals->isAttack);
  ASSERT_TRUE(pedals->stuntIsOn);
  bike->SetActive(false);
  EXPECT_EQ(bus().HandlerCount(EventBulletAttack::EventId()), 0);
  bike->SetActive(true);
  // Exactly one handler: being shown again must subscribe once, not on top of an old subscription.
  // No step runs between showing and these checks, so the flags have to be reset by the activation
  // itself.
  EXPECT_EQ(bus().HandlerCount(EventBulletAttack::EventId()), 1);
  EXPECT_FALSE(pedals->isAttack);
  EXPECT_FALSE(pedals->stuntIsOn) << "a flip cut short by the hide no longer holds the next ride";
}

}  // namespace
}  // namespace crash::test
