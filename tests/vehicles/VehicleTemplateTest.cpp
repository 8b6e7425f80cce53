// The four vehicle templates build without problems and carry what the game's code finds in
// them: a body tagged "Player" with its rigid body, a rider tagged "Person" with its animation
// controller, and the objects the controllers name.

#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/kits/BicycleBody.h"
#include "platform/kits/RiderSeat.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/kits/WheelVehicle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/MotorBike.h"
#include "vehicles/MyBikeOver.h"
#include "vehicles/SoundRideABike.h"
#include "vehicles/VehicleWorld.h"
#include "vehicles/pedalControls.h"

namespace crash::test {
namespace {

// Builds each shipped vehicle template in a full test world and checks the tags, components and
// links that the game's code looks up by name or type. The parameterised test covers what the four
// have in common: a tagged body, a rider on a seat and a "Back" object. The TEST_F cases then look
// at what is particular to one vehicle, using the VehicleWorld fixture directly. Almost everything
// is checked straight after Build, without running a frame, so the links must already be in place
// when the template has been instantiated.
class VehicleTemplateTest : public VehicleWorld, public ::testing::WithParamInterface<const char*> {};

// Several parts may have names that begin with "Rider", so the "Person" tag decides, and the first
// match wins. Returns null if no part has both.
SceneObject* Rider(SceneObject& vehicle) {
  for (SceneObject* o : World::FindAllWithNamePrefix(vehicle, "Rider"))
    if (o->CompareTag("Person")) return o;
  return nullptr;
}

TEST_P(VehicleTemplateTest, TheBodyIsTaggedPlayerAndTheRiderPersonOnItsSeat) {
  SceneObject* vehicle = Build(GetParam());
  ASSERT_NE(vehicle, nullptr);
  EXPECT_TRUE(vehicle->CompareTag("Player"));
  EXPECT_NE(vehicle->GetComponent<RigidBody>(), nullptr);
  EXPECT_FALSE(vehicle->GetComponents<Collider>().empty());
  // Looks at solid colliders on child objects that belong to the vehicle's own rigid body.
  // Triggers, colliders attached to another body and those on the vehicle's root object are passed
  // over. What remains must be tagged "Person", so a solid collider added to some other part of
  // the template fails here with its path.
  for (Collider* c : vehicle->GetComponentsInChildren<Collider>())
    if (!c->IsTrigger() && c->AttachedRigidBody() == vehicle->GetComponent<RigidBody>() && &c->Object() != vehicle)
      EXPECT_TRUE(c->Object().CompareTag("Person")) << c->Object().Path() << ": only the rider's volume joins the body";
  SceneObject* rider = Rider(*vehicle);
  ASSERT_NE(rider, nullptr);
  EXPECT_NE(rider->GetComponent<Animator>(), nullptr);
  auto* seat = vehicle->GetComponentInChildren<RiderSeat>();
  ASSERT_NE(seat, nullptr);
  EXPECT_EQ(seat->Rider(), rider);
  // No frame has run since Build, so the rider must be seated by the build itself.
  EXPECT_TRUE(seat->IsSeated());
  EXPECT_NE(vehicle->FindDescendant("Back"), nullptr);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "first warning: " << (log.Entries().empty() ? "" : log.Entries()[0].Message);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleTemplateTest, ::testing::Values("MyBike", "MyCar", "FlyChair", "MyMotorBike"));

TEST_F(VehicleWorld, TheBicycleIsWiredForItsControls) {
  SceneObject* bike = Build("MyBike");
  ASSERT_NE(bike, nullptr);
  auto* body = bike->GetComponent<BicycleBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->FrontWheel()->GetComponent<VehicleWheel>(), nullptr);
  EXPECT_NE(body->RearWheel()->GetComponent<VehicleWheel>(), nullptr);
  EXPECT_EQ(body->CenterOfMassMarker(), bike->FindChild("CoM"));
  auto* pedals = bike->GetComponentInChildren<pedalControls>();
  ASSERT_NE(pedals, nullptr);
  SceneObject* rider = Rider(*bike);
  // These links are compared by address with parts of this same instance. A link that is merely
  // non-null could still point at the wrong part, and the controller would then move that one.
  EXPECT_EQ(pedals->animator, rider->GetComponent<Animator>());
  EXPECT_EQ(pedals->veloMan, &rider->GetNode());
  EXPECT_EQ(pedals->stuntBike, &bike->GetNode());
  EXPECT_EQ(pedals->CoM, &bike->FindChild("CoM")->GetNode());
  EXPECT_NE(pedals->pedalLeft, nullptr);
  EXPECT_NE(pedals->pedalRight, nullptr);
  EXPECT_NE(rider->GetComponent<SoundRideABike>(), nullptr);
  EXPECT_NE(bike->GetComponentInChildren<MyBikeOver>(), nullptr);
  // The bicycle's count must be exactly two, so an extra wheel component in the template fails as
  // well as a lost one.
  EXPECT_EQ(bike->GetComponent<WheelVehicle>()->Wheels().size(), 2u);
}

TEST_F(VehicleWorld, TheMotorBikeModelHasItsWheelsAndFlame) {
  SceneObject* moto = Build("MyMotorBike");
  ASSERT_NE(moto, nullptr);
  // Searched for among the children because the leaning model is separate from the physics body:
  // tilting its node does not turn the rigid body above it.
  auto* bike = moto->GetComponentInChildren<MotorBike>();
  ASSERT_NE(bike, nullptr);
  EXPECT_NE(&bike->Object(), moto) << "the model leans on its own node, below the body";
  EXPECT_NE(bike->FrontWheel, nullptr);
  EXPECT_NE(bike->BackWheel, nullptr);
  ASSERT_NE(bike->Fire, nullptr);
  // The flame has to be in the template but switched off, so that it does not burn from the moment
  // the vehicle appears.
  EXPECT_FALSE(bike->Fire->ActiveSelf());
}

TEST_F(VehicleWorld, TheCarStandsOnFourWheelsWithItsBoostFlame) {
  SceneObject* car = Build("MyCar");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<WheelVehicle>()->Wheels().size(), 4u);
  // Looked up by name, so renaming this object in the template breaks the test.
  SceneObject* flame = car->FindChild("CarFire");
  ASSERT_NE(flame, nullptr);
  EXPECT_FALSE(flame->ActiveSelf());
}

TEST_F(VehicleWorld, TheChairHasItsModelRocketFlameAndGroundTrigger) {
  SceneObject* chair = Build("FlyChair");
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(chair->GetComponent<RigidBody>()->Constraints(), 112);
  SceneObject* model = chair->FindChild("Chair");
  ASSERT_NE(model, nullptr);
  EXPECT_TRUE(model->CompareTag("FlyChair"));
  SceneObject* flame = chair->FindChild("FIre");
  ASSERT_NE(flame, nullptr);
  EXPECT_FALSE(flame->ActiveSelf());
  bool trigger = false;
  // One trigger anywhere below the chair is enough. The test does not tell which object carries
  // it.
  for (Collider* c : chair->GetComponentsInChildren<Collider>()) trigger |= c->IsTrigger();
  EXPECT_TRUE(trigger);
}

}  // namespace
}  // namespace crash::test
