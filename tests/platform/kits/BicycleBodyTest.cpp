// The arcade bicycle on its two raycast wheels: riding straight and upright, leaning into turns,
// topping out and braking, the centre-of-mass marker and its reset, the tilt crash (held off by
// a stunt) with the rider thrown off and the restart, the spin cap, restart requests and a show
// from the pool.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/kits/BicycleBody.h"
#include "platform/kits/BicycleControlHub.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/BicycleStuntGuard.h"
#include "platform/kits/RideWorld.h"
#include "platform/kits/RiderRagdoll.h"
#include "platform/kits/RiderSeat.h"

namespace crash::test {
namespace {

/// A stunt controller stand-in: holds the bike while Holding is set.
class StuntStandIn final : public Component, public BicycleStuntGuard {
 public:
  bool Holding = false;
  bool StuntHoldsBike() const override { return Holding; }
};

class BicycleBodyTest : public RideWorld {
 protected:
  BicycleBodyTest() {
    // Has to be in the world before MakeRider, which fetches the rider's controller from it.
    world.AddService(std::make_unique<AnimationAssets>(CRASHLINE_ASSETS_DIR), 10);
    hub = world.CreateObject("gameScenario").AddComponent<BicycleControlHub>();
    bike = &world.CreateObject("Bike");
    // Kept inactive while it is put together, so that its components first come alive with wheels,
    // marker and rider in place.
    bike->SetActive(false);
    bike->GetNode().SetPosition({0, 0.4f, 0});
    auto* rigid = bike->AddComponent<RigidBody>();
    rigid->SetMass(250);
    rigid->SetDrag(0.05f);
    rigid->SetAngularDrag(0.3f);
    auto* frame = bike->AddComponent<BoxCollider>();
    // The box reaches down to 0.23 - 0.43 = -0.2 in the bike's frame, while a wheel hangs at least
    // to 0.06 - 0.34 = -0.28, so the bike stands on its wheels and not on the box.
    frame->SetSize({0.22f, 0.86f, 1.3f});
    frame->SetCenter({0, 0.23f, 0});
    front = &Wheel("FrontWheel", {0, 0.06f, 0.53f});
    rear = &Wheel("RearWheel", {0, 0.06f, -0.53f});
    marker = &world.CreateObject("CoM", bike);
    marker->GetNode().SetLocalPosition({0, 0.3f, 0});
    SceneObject& seatObject = world.CreateObject("Seat", bike);
    seatObject.GetNode().SetLocalPosition({0, 0.61f, -0.15f});
    rider = &MakeRider(seatObject);
    seat = seatObject.AddComponent<RiderSeat>();
    seat->SetRider(rider);
    bike->AddComponent<WheelVehicle>();
    stunt = bike->AddComponent<StuntStandIn>();
    body = bike->AddComponent<BicycleBody>();
    body->SetFrontWheel(front);
    body->SetRearWheel(rear);
    body->SetCenterOfMassMarker(marker);
    bike->SetActive(true);
    Step(60);  // settles on its springs
  }

  SceneObject& Wheel(const char* name, Vec3 at) {
    SceneObject& node = world.CreateObject(name, bike);
    node.GetNode().SetLocalPosition(at);
    auto* wheel = node.AddComponent<VehicleWheel>();
    wheel->Radius = 0.34f;
    wheel->SuspensionDistance = 0.12f;
    wheel->Spring = 20400;
    wheel->Damper = 2600;
    wheel->Grip = 1.7f;
    wheel->RollInfluence = 0.3f;
    return node;
  }

  /// A rider with the main bones of the game's humanoid, seated at the top of the saddle.
  SceneObject& MakeRider(SceneObject& seatObject) {
    SceneObject& root = world.CreateObject("Rider", &seatObject);
    root.SetTag("Person");
    SceneObject& pelvis = Bone("Pelvis", root, {0, 0.1f, 0});
    SceneObject& spine = Bone("Spine", pelvis, {0, 0.12f, 0});
    SceneObject& chest = Bone("Chest", spine, {0, 0.2f, 0});
    Bone("Head", Bone("Neck", chest, {0, 0.22f, 0}), {0, 0.1f, 0});
    for (const char* side : {"Left", "Right"}) {
      const float x = std::string(side) == "Left" ? -1.0f : 1.0f;
      SceneObject& upper = Bone(std::string(side) + "UpperArm", chest, {0.19f * x, 0.18f, 0});
      Bone(std::string(side) + "Hand", Bone(std::string(side) + "LowerArm", upper, {0, -0.28f, 0}), {0, -0.25f, 0});
      SceneObject& leg = Bone(std::string(side) + "UpperLeg", pelvis, {0.1f * x, -0.06f, 0});
      Bone(std::string(side) + "Foot", Bone(std::string(side) + "LowerLeg", leg, {0, -0.42f, 0}), {0, -0.42f, 0});
    }
    root.AddComponent<Animator>()->SetController(AnimationAssets::Find(world)->Controller("Rider"));
    root.AddComponent<RiderRagdoll>();
    root.AddComponent<BicycleRider>();
    return root;
  }
  SceneObject& Bone(const std::string& name, SceneObject& parent, Vec3 at) {
    SceneObject& bone = world.CreateObject(name, &parent);
    bone.GetNode().SetLocalPosition(at);
    return bone;
  }

  RigidBody& Rigid() { return *bike->GetComponent<RigidBody>(); }
  // Degrees from world +z towards +x, so riding straight on gives 0 and a forward of (1, 0, 0)
  // gives 90.
  float Heading() const {
    const Vec3 f = bike->GetNode().Forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  /// Pedals at full until the bike does `speed` m/s (within 10 s).
  void RideUpTo(float speed) {
    // Leaves the pedal down on return, so the bike goes on accelerating until the test changes it.
    // A bike that never gets there ends the loop without a failure.
    hub->Vertical = 1;
    for (int i = 0; i < 500 && body->Speed() < speed; ++i) Step();
  }

  BicycleControlHub* hub = nullptr;
  SceneObject* bike = nullptr;
  SceneObject* front = nullptr;
  SceneObject* rear = nullptr;
  SceneObject* marker = nullptr;
  SceneObject* rider = nullptr;
  RiderSeat* seat = nullptr;
  StuntStandIn* stunt = nullptr;
  BicycleBody* body = nullptr;
};

TEST_F(BicycleBodyTest, ItStandsOnBothWheelsWithItsRider) {
  EXPECT_TRUE(body->IsGrounded());
  EXPECT_TRUE(body->HasRider());
  EXPECT_LT(body->TiltAngle(), 1);
  const Vec3 v = Rigid().Velocity();
  EXPECT_LT(std::hypot(v.x, v.z), 0.02f);
  EXPECT_LT(Rigid().AngularVelocity().Length(), 0.01f);
}

TEST_F(BicycleBodyTest, PedallingRidesItStraightAndUpright) {
  hub->Vertical = 1;
  float worstLean = 0;
  for (int i = 0; i < 200; ++i) {
    Step();
    // Tracks the worst lean over the whole ride; looking at the end alone would miss a wobble.
    worstLean = std::max(worstLean, std::fabs(body->LeanAngle()));
    ASSERT_FALSE(body->IsCrashed());
  }
  EXPECT_GT(body->Speed(), 6);
  EXPECT_LT(worstLean, 2);
  EXPECT_LT(std::fabs(Heading()), 2);
  EXPECT_TRUE(body->IsGrounded());
}

TEST_F(BicycleBodyTest, PedallingTopsOutAtMaxSpeed) {
  hub->Vertical = 1;
  // 20 s at full pedal, long enough to show the limit from below as well: at least 80 percent of
  // it has to be reached.
  Step(1000);
  EXPECT_LE(body->Speed(), body->MaxSpeed + 0.1f);
  EXPECT_GT(body->Speed(), body->MaxSpeed * 0.8f);
}

TEST_F(BicycleBodyTest, ItLeansIntoTheTurnItSteers) {
  for (float steer : {0.6f, -0.6f}) {
    body->Restart();
    Step(20);
    RideUpTo(6);
    hub->Horizontal = steer;
    Step(60);
    // Multiplying by the steer folds both directions into one check: at 0.6 the lean must exceed
    // 8.3 degrees, at -0.6 it must be below -8.3.
    EXPECT_GT(body->LeanAngle() * steer, 5) << "steer " << steer;
    EXPECT_LT(std::fabs(body->LeanAngle()), body->MaxLean + 1);
    EXPECT_GT(Heading() * steer, 20) << "steer " << steer;
    EXPECT_FALSE(body->IsCrashed());
    // Let go, or the next pass would restart with the pedal down.
    hub->Horizontal = 0;
    hub->Vertical = 0;
  }
}

TEST_F(BicycleBodyTest, FullSteeringAtSpeedAsksForNoMoreLeanThanItHas) {
  RideUpTo(9);
  hub->Horizontal = 1;
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    Step();
    worst = std::max(worst, body->LeanAngle());
    ASSERT_FALSE(body->IsCrashed()) << "step " << i;
  }
  EXPECT_GT(worst, 15) << "it does lean into the turn";
  EXPECT_LT(worst, body->MaxLean + 2);
  // Steering narrows with speed: at 9 m/s less than the full angle is left, at 0.5 all of it.
  EXPECT_LT(body->SteerLimit(9), body->MaxSteerAngle);
  EXPECT_EQ(body->SteerLimit(0.5f), body->MaxSteerAngle);
}

TEST_F(BicycleBodyTest, BrakingStopsItUpright) {
  RideUpTo(7);
  hub->Vertical = -1;
  Step(150);
  EXPECT_NEAR(body->Speed(), 0, 0.05f);
  EXPECT_LT(body->TiltAngle(), 3);
  EXPECT_FALSE(body->IsCrashed());
}

TEST_F(BicycleBodyTest, TheCentreOfMassIsTheMarker) {
  marker->GetNode().SetLocalPosition({0.02f, 0.2f, 0.05f});
  hub->VerticalMassShift = 0;
  hub->Vertical = 1;  // not past full pedal: the marker's z would settle back
  stunt->Holding = true;  // ...unless a stunt holds it
  Step();
  const Vec3 centre = Rigid().CenterOfMass();
  EXPECT_NEAR(centre.x, 0.02f, 1e-4);
  EXPECT_NEAR(centre.y, 0.2f, 1e-4);
  EXPECT_NEAR(centre.z, 0.05f, 1e-4);
}

// One step of the marker from z 0.1. A full lean sets z to 0.15 or -0.15 whatever it was before.
// With no lean it drops to 0, unless the bike is pedalled at 0.95 (0.9 is not enough), is braking
// or is held by a stunt; then it stays at 0.1.
struct ShiftCase {
  const char* Name;
  float VerticalMassShift;
  float Vertical;
  bool RearBrake;
  bool Stunt;
  float MarkerZ;  // after the step, from an offset of 0.1
};

// googletest finds this through the argument's namespace and prints the case by name instead of as
// raw bytes.
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.Name; }

class BicycleMassShiftTest : public BicycleBodyTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(BicycleMassShiftTest, TheMarkerMovesWithTheLeanAndSettlesBackOnlyWhenNothingHoldsIt) {
  const ShiftCase& c = GetParam();
  marker->GetNode().SetLocalPosition({0, 0.3f, 0.1f});
  hub->VerticalMassShift = c.VerticalMassShift;
  hub->Vertical = c.Vertical;
  hub->rearBrakeOn = c.RearBrake;
  stunt->Holding = c.Stunt;
  Step();
  EXPECT_NEAR(marker->GetNode().LocalPosition().z, c.MarkerZ, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BicycleMassShiftTest,
    ::testing::Values(ShiftCase{"lean forward", 1, 0, false, false, 0.15f},
                      ShiftCase{"lean back", -1, 0, false, false, -0.15f},
                      ShiftCase{"no lean, coasting", 0, 0, false, false, 0},
                      ShiftCase{"no lean, pedalling 0.9", 0, 0.9f, false, false, 0},
                      ShiftCase{"no lean, full pedal", 0, 0.95f, false, false, 0.1f},
                      ShiftCase{"no lean, braking", 0, -0.5f, false, false, 0.1f},
                      ShiftCase{"no lean, rear brake", 0, 0.5f, true, false, 0.1f},
                      ShiftCase{"no lean, stunt", 0, 0.5f, false, true, 0.1f}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores: "no lean, pedalling 0.9" becomes
      // no_lean__pedalling_0_9.
      std::string name = info.param.Name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(BicycleBodyTest, TippedOverItThrowsTheRiderAndRestartsUpright) {
  const Vec3 start = bike->GetNode().Position();
  Rigid().SetRotation(Quat::Euler(0, 0, 80));
  Step(10);
  ASSERT_TRUE(body->IsCrashed());
  EXPECT_FALSE(body->HasRider());
  EXPECT_NE(rider->Parent(), &seat->Object());
  EXPECT_TRUE(rider->GetComponent<RiderRagdoll>()->IsLimp());
  // A limp rider has a rigid body on its chest; it is gone again once the rider is back in the
  // seat, as checked below.
  EXPECT_NE(world.FindObject(rider->FindDescendant("Chest")->Id())->GetComponent<RigidBody>(), nullptr);
  // The restart delay in steps, plus one second for the bike to settle.
  Step(static_cast<int>(body->RestartDelay / Time::kFixedDeltaTime) + 50);
  EXPECT_FALSE(body->IsCrashed());
  EXPECT_TRUE(body->HasRider());
  EXPECT_FALSE(rider->GetComponent<RiderRagdoll>()->IsLimp());
  EXPECT_EQ(rider->FindDescendant("Chest")->GetComponent<RigidBody>(), nullptr);
  EXPECT_EQ(rider->FindDescendant("Spine")->GetNode().LocalPosition(), (Vec3{0, 0.12f, 0}));
  EXPECT_LT(body->TiltAngle(), 3);
  EXPECT_LT(Distance(bike->GetNode().Position(), start), 0.5f) << "back at the last safe spot";
}

TEST_F(BicycleBodyTest, WhileAStuntHoldsTheBikeTiltIsNoCrash) {
  stunt->Holding = true;
  Rigid().SetRotation(Quat::Euler(0, 0, 120));
  // More steps than the 10 that are enough for a crash in the test above, and at a larger tilt.
  Step(40);
  EXPECT_FALSE(body->IsCrashed());
  stunt->Holding = false;
  // Once the hold ends, tilt is judged again and the bike crashes within 15 steps.
  Step(15);
  EXPECT_TRUE(body->IsCrashed());
}

TEST_F(BicycleBodyTest, NoPushSpinsItFasterThanTheCap) {
  Rigid().AddTorque({-2500000, 0, 0});
  Step();
  EXPECT_LE(Rigid().AngularVelocity().Length(), body->MaxAngularVelocity + 1e-3f);
  // The lower bound shows that the push did act and was capped, not thrown away.
  EXPECT_GT(Rigid().AngularVelocity().Length(), body->MaxAngularVelocity * 0.5f);
}

TEST_F(BicycleBodyTest, RestartRequestsAreCarriedOutOnceAndCleared) {
  const Vec3 start = bike->GetNode().Position();
  RideUpTo(5);
  // Pedalling goes on, since RideUpTo left it at full, to put more than 8 m between the bike and
  // its start.
  Step(50);
  const Vec3 far = bike->GetNode().Position();
  ASSERT_GT(Distance(far, start), 8);
  hub->Vertical = 0;
  hub->restartBike = true;
  // A plain restart returns to the last safe spot, a full one to the starting place; the body
  // clears each flag itself within the step.
  Step();
  EXPECT_FALSE(hub->restartBike);
  EXPECT_LT(Distance(bike->GetNode().Position(), far), 4) << "the last safe spot is recent";
  EXPECT_LT(Rigid().Velocity().Length(), 0.5f);
  hub->fullRestartBike = true;
  Step();
  EXPECT_FALSE(hub->fullRestartBike);
  EXPECT_LT(Distance(bike->GetNode().Position(), start), 0.5f);
}

TEST_F(BicycleBodyTest, ShownAgainItStartsANewRideStandingStill) {
  RideUpTo(5);
  // Moved so that the check after showing can tell whether the marker goes back to its built
  // place.
  marker->GetNode().SetLocalPosition({0.01f, 0, 0.1f});
  Rigid().SetRotation(Quat::Euler(0, 0, 80));
  Step(10);
  ASSERT_TRUE(body->IsCrashed());
  // Hidden and shown as a pool does it, with the crash still waiting for its restart; the new
  // position is set while the bike is inactive.
  bike->SetActive(false);
  bike->GetNode().SetPosition({20, 0.4f, 20});
  bike->GetNode().SetRotation(Quat::Identity());
  bike->SetActive(true);
  EXPECT_FALSE(body->IsCrashed());
  EXPECT_TRUE(body->HasRider());
  // Checked before any step has run: the reset belongs to being shown, not to the first step of
  // physics.
  EXPECT_EQ(marker->GetNode().LocalPosition(), (Vec3{0, 0.3f, 0}));
  EXPECT_EQ(Rigid().Velocity(), Vec3{});
  hub->Vertical = 0;
  // Gives a leftover restart 5 s to come and carry the bike off from its new place.
  Step(250);
  EXPECT_FALSE(body->IsCrashed()) << "the restart of the last ride does not come";
  EXPECT_LT(Distance(bike->GetNode().Position(), {20, 0.34f, 20}), 0.2f);
}

TEST_F(BicycleBodyTest, TheRiderLeansWithTheBikeAndRestsWhenItStands) {
  Animator& animator = *rider->GetComponent<Animator>();
  Step(30);
  EXPECT_LT(animator.GetFloat("Speed"), 0.05f);
  EXPECT_TRUE(animator.IsInState("Idle"));
  RideUpTo(7);
  Step(5);
  // The animator gets a relative speed, which is already exactly 1 at about 7 m/s.
  EXPECT_EQ(animator.GetFloat("Speed"), 1);
  EXPECT_TRUE(animator.IsInState("Ride a Bike"));
  hub->Horizontal = -0.8f;
  Step(60);
  EXPECT_LT(animator.GetFloat("Lean"), -0.2f) << "leaning left with the bike";
  // Lean is a share of the maximum: half of MaxLean to the left gives -0.5.
  EXPECT_NEAR(animator.GetFloat("Lean"), body->LeanAngle() / body->MaxLean, 0.05f);
}

struct StuntName {
  const char* Stunt;
  const char* State;  // where the rider goes, or "" for nowhere
};

class BicycleRiderStuntTest : public BicycleBodyTest, public ::testing::WithParamInterface<StuntName> {};

TEST_P(BicycleRiderStuntTest, AStuntNamePlaysItsAnimation) {
  Animator& animator = *rider->GetComponent<Animator>();
  RideUpTo(4);
  const std::string before = animator.CurrentStateName();
  // The game's names for the rider's stunts: the kit plays only what it is handed.
  rider->GetComponent<BicycleRider>()->SetStunts(
      {{"bannyhope", "bunnyHop"}, {"manual", "manual"}, {"backflip360", "backflip360"}, {"rightflip180", "rightflip180"}});
  rider->GetComponent<BicycleRider>()->PlayStunt(GetParam().Stunt);
  Step(2);
  const std::string expected = *GetParam().State ? GetParam().State : before;
  EXPECT_EQ(animator.CurrentStateName(), expected);
}

// bunnyHop is a state and not a stunt name, so it plays nothing. Tests are named by index, as in
// stunt4, which keeps the names unique and valid.
INSTANTIATE_TEST_SUITE_P(Names, BicycleRiderStuntTest,
                         ::testing::Values(StuntName{"bannyhope", "bunnyHop"}, StuntName{"manual", "manual"},
                                           StuntName{"backflip360", "backflip360"}, StuntName{"rightflip180", "rightflip180"},
                                           StuntName{"bunnyHop", ""}, StuntName{"", ""}),
                         [](const auto& info) { return std::string("stunt") + std::to_string(info.index); });

}  // namespace
}  // namespace crash::test
