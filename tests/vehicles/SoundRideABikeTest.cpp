// The bicycle rider's fall on a hit: it leaves the bicycle for the entity group, keeps where it
// was, gets its solid box and plays its death pose; the bicycle's seat takes it back when the
// bicycle is hidden and shown again.

#include <gtest/gtest.h>

#include "flow/EventBulletAttack.h"
#include "platform/kits/RiderSeat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/BicycleRig.h"
#include "vehicles/RiderDeathPose.h"
#include "vehicles/SoundRideABike.h"

namespace crash::test {
namespace {

class SoundRideABikeTest : public BicycleRig {
 protected:
  SoundRideABikeTest() : group(world().CreateObject("Entity Group - MyBike")) {
    bike->GetNode().SetPosition({3, 1, -7});
    sound = rider->AddComponent<SoundRideABike>();
    Step();
  }
  SceneObject& group;
  SoundRideABike* sound = nullptr;
};

TEST_F(SoundRideABikeTest, AHitLaysTheRiderInTheGroupWithItsBoxAndDeathPose) {
  const Vec3 at = rider->GetNode().Position();
  FireNow<EventBulletAttack>();
  EXPECT_EQ(rider->Parent(), &group);
  EXPECT_EQ(rider->GetNode().Position(), at);
  auto* box = rider->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Center(), RiderDeathPose::kColliderCenter);
  EXPECT_EQ(box->Size(), RiderDeathPose::kColliderSize);
  EXPECT_FALSE(box->IsTrigger());
  EXPECT_EQ(sound->anim, animator);
  EXPECT_TRUE(animator->GetBool("IsDead"));
  Step(30);
  EXPECT_TRUE(animator->IsInState("Death"));
}

TEST_F(SoundRideABikeTest, ASecondHitReusesTheBox) {
  FireNow<EventBulletAttack>();
  FireNow<EventBulletAttack>();
  EXPECT_EQ(rider->GetComponents<BoxCollider>().size(), 1u);
}

TEST_F(SoundRideABikeTest, TheSeatTakesTheRiderBackWhenTheBicycleIsShownAgain) {
  SceneObject& seatObject = world().CreateObject("Seat", bike);
  rider->SetParent(&seatObject, false);
  auto* seat = seatObject.AddComponent<RiderSeat>();
  seat->SetRider(rider);
  FireNow<EventBulletAttack>();
  ASSERT_FALSE(seat->IsSeated());
  bike->SetActive(false);
  EXPECT_EQ(rider->Parent(), &seatObject) << "hidden with its bicycle, not left lying about";
  Step();
  bike->SetActive(true);
  Step();
  EXPECT_TRUE(seat->IsSeated());
  EXPECT_EQ(rider->GetNode().LocalPosition(), Vec3{});
  EXPECT_EQ(rider->GetComponents<BoxCollider>().size(), 0u);
  EXPECT_FALSE(animator->GetBool("IsDead"));
  EXPECT_EQ(bus().HandlerCount(EventBulletAttack::EventId()), 2) << "the rider and the pedals listen again";
}

/// The shipped bicycle, standing on the ground, hit: its rider falls limp and comes to rest on
/// the ground, and whatever collider the fall left on it moves with a body of its own.
class ShippedRiderFallTest : public VehicleWorld {
 protected:
  ShippedRiderFallTest() {
    world().CreateObject("Entity Group - MyBike");
    SceneObject& ground = world().CreateObject("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    bike = Build("MyBike");
    bike->GetNode().SetPosition({0, 0.4f, 0});
    Step(50);
  }
  SceneObject* bike = nullptr;
};

TEST_F(ShippedRiderFallTest, TheHitRiderFallsToTheGroundAndLeavesNoStillColliderInTheAir) {
  SceneObject* rider = bike->FindDescendant("Rider");
  ASSERT_NE(rider, nullptr);
  const Vec3 head = rider->FindDescendant("Head")->GetNode().Position();
  FireNow<EventBulletAttack>();
  Step(150);
  EXPECT_NE(rider->Parent(), bike->FindDescendant("Seat")) << "off the bicycle";
  const float headNow = rider->FindDescendant("Head")->GetNode().Position().y;
  EXPECT_LT(headNow, 0.6f) << "the head came down from " << head.y << " to the ground";
  EXPECT_GT(headNow, -0.1f) << "on the ground, not through it";
  for (Collider* collider : rider->GetComponentsInChildren<Collider>()) {
    if (!collider->Enabled() || collider->IsTrigger()) continue;
    const RigidBody* body = collider->Object().GetComponentInParent<RigidBody>();
    EXPECT_TRUE(body && body->IsInSimulation()) << collider->Object().Path() << " would stand still in the air";
  }
}

}  // namespace
}  // namespace crash::test
