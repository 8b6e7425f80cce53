// The flying chair on a flat ground: the climb and its toggle, landing by the button and by
// the ground, the tilt watch, the hit, and the rockets' push from the model's tilt.

#include <gtest/gtest.h>

#include "flow/EventBulletAttack.h"
#include "flow/EventOnChairCountinue.h"
#include "platform/anim/Animator.h"
#include "platform/kits/Tween.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/ChairController.h"
#include "vehicles/FlyChairPerson.h"
#include "vehicles/VehicleWorld.h"

namespace crash::test {
namespace {

// EventHandler is given a plain function, which cannot reach the fixture's members, so the count
// lives at file level and the constructor zeroes it for the next test.
int s_Landings = 0;
void CountLanding(EventSender, const GameEventArgs&) { ++s_Landings; }

class ChairControllerTest : public VehicleWorld {
 protected:
  ChairControllerTest() : group(world().CreateObject("Entity Group - FlyChair")) {
    SceneObject& ground = world().CreateObject("Ground");
    ground.SetTag("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({100, 1, 400});
    chair = Build("FlyChair", &group);
    // The lookups tolerate a failed Build, so the constructor gets through and the ASSERT_NE on
    // the controller can report the failure.
    controller = chair ? chair->GetComponent<ChairController>() : nullptr;
    body = chair ? chair->GetComponent<RigidBody>() : nullptr;
    s_Landings = 0;
    bus().Subscribe(EventOnChairCountinue::EventId(), EventHandler(&CountLanding));
    Seconds(1);  // settles on the ground
  }
  // Takes off the subscription made in the constructor; the handler is rebuilt from the same
  // function so that the bus can match it.
  ~ChairControllerTest() override {
    bus().Unsubscribe(EventOnChairCountinue::EventId(), EventHandler(&CountLanding));
  }

  void Seconds(float s) {
    // Adding 0.5 before the cast rounds to the nearest whole step: 2.1 s at 0.02 s is 105 steps
    // even if the division comes out just below. A time shorter than half a step runs nothing.
    for (int i = 0; i < static_cast<int>(s / Time::kFixedDeltaTime + 0.5f); ++i) {
      Step();
      // Queued events go out after each step, so s_Landings is up to date when Seconds returns.
      bus().Update();
    }
  }
  float Height() const { return chair->GetNode().Position().y; }
  bool FireLit() const { return controller->FIre->ActiveSelf(); }
  /// Takes off and waits out the climb.
  void Fly() {
    controller->OnFlyButtonClick();
    // The climb ends between 1.9 s and 2.1 s after take-off. The ASSERT below leaves only this
    // helper on failure, not the test that called it.
    Seconds(2.1f);
    ASSERT_TRUE(controller->IsFly);
  }

  SceneObject& group;
  SceneObject* chair = nullptr;
  ChairController* controller = nullptr;
  RigidBody* body = nullptr;
};

TEST_F(ChairControllerTest, TakeOffClimbsTwoMetresAndFliesOnlyAtTheEndOfTheClimb) {
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->FIre, nullptr);
  EXPECT_TRUE(controller->IsGround) << "its trigger meets the ground";
  EXPECT_EQ(body->Constraints(), 112);
  const float ground = Height();
  controller->OnFlyButtonClick();
  EXPECT_TRUE(FireLit());
  EXPECT_FALSE(body->UseGravity());
  // 116 is the resting 112 with 4 added; landing has to bring back exactly 112.
  EXPECT_EQ(body->Constraints(), 116);
  // This wait and the 0.2 s one below bracket the end of the climb, so a change to the climb's
  // length has to move both.
  Seconds(1.9f);
  EXPECT_FALSE(controller->IsFly) << "the ground met while climbing changes nothing";
  // The vertical part is left out because the chair is rising at this moment; only sideways or
  // forward drift would show a push.
  EXPECT_LT((Vec3{body->Velocity().x, 0, body->Velocity().z}).Length(), 0.1f) << "the rockets push only in flight";
  EXPECT_TRUE(controller->IsGround);
  Seconds(0.2f);
  EXPECT_TRUE(controller->IsFly);
  EXPECT_NEAR(Height(), ground + 2, 0.05f);
  Seconds(2);
  EXPECT_NEAR(Height(), ground + 2, 0.05f) << "the height holds in flight";
  EXPECT_EQ(s_Landings, 0);
}

TEST_F(ChairControllerTest, ASecondTakeOffWithinTheClimbTogglesFlightOffAgain) {
  controller->OnFlyButtonClick();
  Seconds(0.5f);
  controller->OnFlyButtonClick();
  // This is 2.1 s after the first press but only 1.6 s after the second, so just the first climb
  // has ended. Another 0.5 s puts the second press at 2.1 s too, and its end flips IsFly back.
  Seconds(1.6f);
  EXPECT_TRUE(controller->IsFly) << "the first climb's end";
  Seconds(0.5f);
  EXPECT_FALSE(controller->IsFly) << "the second climb's end";
}

TEST_F(ChairControllerTest, TheLandButtonDropsTheChairAndTheGroundEndsTheFlight) {
  Fly();
  controller->OnFlyDownButtonClick();
  EXPECT_TRUE(body->UseGravity());
  EXPECT_EQ(body->Constraints(), 112);
  EXPECT_FALSE(FireLit());
  EXPECT_TRUE(controller->IsFly) << "until the ground is met";
  Seconds(1.5f);
  EXPECT_FALSE(controller->IsFly);
  EXPECT_TRUE(controller->IsGround);
  EXPECT_EQ(s_Landings, 1);
  Seconds(1);
  EXPECT_EQ(s_Landings, 1) << "standing on the ground fires nothing more";
}

TEST_F(ChairControllerTest, TippedPastTheLimitItStopsFlyingAndHoversUnlessTheLoseFormIsOpen) {
  Fly();
  controller->IsSendFail = true;
  // The last component keeps the quaternion at unit length: 0.04 + 0.96 = 1. A part of 0.2 about X
  // is a tilt of 2 * asin(0.2), about 23 degrees.
  chair->GetNode().SetRotation(Quat{0.2f, 0, 0, std::sqrt(1 - 0.04f)});
  Step();
  EXPECT_TRUE(controller->IsFly) << "the lose form is open for it";
  controller->IsSendFail = false;
  // The same 23 degrees, now about Z, so the watch is tried on both axes. With IsSendFail cleared,
  // one step is enough to end the flight.
  chair->GetNode().SetRotation(Quat{0, 0, 0.2f, std::sqrt(1 - 0.04f)});
  Step();
  EXPECT_FALSE(controller->IsFly);
  const float height = Height();
  Seconds(1);
  EXPECT_FALSE(body->UseGravity()) << "gravity stays off: it hovers";
  EXPECT_NEAR(Height(), height, 0.05f);
}

TEST_F(ChairControllerTest, AHitEndsTheFlightLaysTheRiderDownAndRefusesTakeOff) {
  Fly();
  // Looked up before the hit, because the hit moves the rider out of the chair to the group and a
  // search below the chair would no longer find it.
  SceneObject* rider = chair->FindDescendant("Rider");
  ASSERT_NE(rider, nullptr);
  ASSERT_NE(rider->GetComponent<FlyChairPerson>(), nullptr);
  FireNow<EventBulletAttack>();
  EXPECT_FALSE(controller->IsFly);
  EXPECT_TRUE(controller->IsAttack());
  EXPECT_FALSE(FireLit());
  EXPECT_EQ(rider->Parent(), &group);
  EXPECT_TRUE(rider->GetComponent<Animator>()->GetBool("IsDead"));
  controller->OnFlyButtonClick();
  EXPECT_FALSE(FireLit());
  // Longer than a whole climb, so a take-off that had been accepted would have set IsFly by now.
  Seconds(2.5f);
  EXPECT_FALSE(controller->IsFly) << "no climb after the hit";
}

TEST_F(ChairControllerTest, TheRocketsPushAlongTheHeadingAndTheWayTheModelTilts) {
  SceneObject* model = chair->FindDescendant("Chair");
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(model->CompareTag("FlyChair"));
  // Turned away from the world's Z axis so that a push along a fixed world axis could not pass for
  // one along the chair's heading.
  chair->GetNode().SetEulerAngles({0, 90, 0});  // facing +X; its right is -Z
  Fly();
  struct Case {
    Vec3 Tilt;           // the model's local angles, as the in-game form tilts it
    float Ahead, Right;  // expected velocity after a while: sign, 0 for about none
  };
  const Case cases[] = {{{0, 0, 0}, 1, 0}, {{0, 0, -10}, 1, 1}, {{0, 0, 10}, 1, -1}};
  for (const Case& c : cases) {
    // Each case starts from rest; otherwise the sideways speed of the roll before it would carry
    // over.
    body->SetVelocity({});
    model->GetNode().SetLocalEulerAngles(c.Tilt);
    Seconds(1);
    const Vec3 v = body->Velocity();
    const float ahead = Dot(v, chair->GetNode().Forward()), right = Dot(v, chair->GetNode().Right());
    EXPECT_GT(ahead * c.Ahead, 3) << c.Tilt.z;
    // Multiplying by the expected sign lets one comparison serve both sides: for a roll of 10 a
    // sideways speed of -2.5 times -1 gives 2.5, which passes.
    if (c.Right == 0) EXPECT_NEAR(right, 0, 0.1f);
    else EXPECT_GT(right * c.Right, 2) << c.Tilt.z;
    EXPECT_NEAR(v.y, 0, 0.01f);
  }
  body->SetVelocity({});
  model->GetNode().SetLocalEulerAngles({0, 0, 0});
  Seconds(2);
  // The yardstick for both pitches: the speed reached level after 2 s from rest. The forward pitch
  // gets the same start and time, while the backward one begins at the speed already gained and so
  // gets 3 s to lose it.
  const float level = Dot(body->Velocity(), chair->GetNode().Forward());
  body->SetVelocity({});
  model->GetNode().SetLocalEulerAngles({30, 0, 0});
  Seconds(2);
  EXPECT_GT(Dot(body->Velocity(), chair->GetNode().Forward()), level * 1.5f) << "pitched forward it flies faster";
  model->GetNode().SetLocalEulerAngles({-30, 0, 0});
  Seconds(3);
  EXPECT_LT(Dot(body->Velocity(), chair->GetNode().Forward()), level * 0.5f) << "pitched back it slows";
}

TEST_F(ChairControllerTest, ASecondOfFullRollMovesItAcrossLessThanTheNarrowestRoad) {
  SceneObject* model = chair->FindDescendant("Chair");
  ASSERT_NE(model, nullptr);
  Fly();
  Seconds(2);  // up to its cruise
  const Vec3 start = chair->GetNode().Position();
  // As the in-game form tilts the model while the side key is held, then lets it back.
  auto tilt = [&](float roll, float seconds) {
    for (int i = 0; i * Time::kFixedDeltaTime < seconds; ++i) {
      // A new tween towards the same roll starts at each step, so the model eases over instead of
      // jumping to the angle.
      Tween::LocalRotation(model->GetNode(), {0, 0, roll}, 1);
      Seconds(Time::kFixedDeltaTime);
    }
  };
  tilt(-10, 1);
  // The levelling out belongs to the measured distance, since the chair can go on sliding after
  // the key is let go.
  tilt(0, 2);
  // Projecting on the chair's right drops the forward travel, which is far larger than the shift
  // being checked.
  const float across = Dot(chair->GetNode().Position() - start, chair->GetNode().Right());
  EXPECT_GT(across, 1) << "it moved over to the right";
  EXPECT_LT(across, 9 - 0.8f) << "from one edge of a 9 m road it stays on it (the chair is 0.8 m wide)";
}

}  // namespace
}  // namespace crash::test
