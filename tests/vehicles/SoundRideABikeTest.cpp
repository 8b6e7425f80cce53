// The bicycle rider's fall on a hit: it leaves the bicycle for the entity group, keeps where it
// was, gets its solid box and plays its death pose; the bicycle's seat takes it back when the
// bicycle is hidden and shown again.

#include <gtest/gtest.h>

#include "flow/EventBulletAttack.h"
#include "platform/kits/RiderSeat.h"
#include "platform/physics/BoxCollider.h"
#include "vehicles/BicycleRig.h"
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
  EXPECT_EQ(box->Center(), (Vec3{0, 0.14f, 3.05f}));
  EXPECT_EQ(box->Size(), (Vec3{1.03f, 0.53f, 2.55f}));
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

}  // namespace
}  // namespace crash::test
