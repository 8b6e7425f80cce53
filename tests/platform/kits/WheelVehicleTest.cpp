// The raycast vehicle: springs that carry the body at the sag their stiffness gives, readings of
// the wheels, triggers that never carry a wheel, motor torque and brakes through the tyres'
// radius, steering to the right for a positive angle, and the wheel models posed at their hubs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/kits/RideWorld.h"

namespace crash::test {
namespace {

// Runs a simulated car and compares what its wheels and body report with values worked out by
// hand. RideWorld supplies the world, the ground and the car; most tests let the car settle, set
// torques, angles or a velocity, step the physics a counted number of times and read the result. A
// step is 0.02 s, so 50 steps make a second. The figures rest on a 1000 kg body, four springs of
// 30000 N/m that are 0.2 m long unloaded, and tyres of 0.35 m radius; kGravity has to equal the
// gravity the simulation applies.
constexpr float kGravity = 9.81f;

class WheelVehicleTest : public RideWorld {
 protected:
  /// The car settled on its wheels: the nodes 0.5 m up, the unloaded tyres touching the ground.
  SceneObject& SettledCar() {
    // 0.55 m is the tyre radius plus the full spring, 0.35 + 0.2, so the car starts with its tyres
    // just touching and sinks to its sag. The 150 steps, 3 s, let that motion die away before
    // anything is measured.
    SceneObject& car = MakeCar({0, 0.55f, 0});
    Step(150);
    return car;
  }
  WheelVehicle& Vehicle(SceneObject& car) { return *car.GetComponent<WheelVehicle>(); }
};

TEST_F(WheelVehicleTest, TheSpringsCarryTheBodyAtTheirSag) {
  SceneObject& car = SettledCar();
  const WheelVehicle& vehicle = Vehicle(car);
  ASSERT_EQ(vehicle.Wheels().size(), 4u);
  const float load = 1000 * kGravity / 4;
  for (const VehicleWheel* wheel : vehicle.Wheels()) {
    EXPECT_TRUE(wheel->IsGrounded());
    EXPECT_FALSE(wheel->IsBottomedOut());
    EXPECT_FALSE(wheel->IsOverExtended());
    // Each wheel bears 1000 * 9.81 / 4 = 2452.5 N, which compresses its spring by 2452.5 / 30000 =
    // 0.082 m and leaves about 0.118 m. The body then rides at 0.35 + 0.118 = 0.468 m.
    EXPECT_NEAR(wheel->SpringLength(), 0.2f - load / 30000, 0.005f);
    EXPECT_NEAR(wheel->Load(), load, load * 0.05f);
    EXPECT_EQ(wheel->GroundObject(), ground);
    EXPECT_NEAR(wheel->ContactNormal().y, 1, 1e-3);
    EXPECT_EQ(wheel->AttachedRigidBody(), car.GetComponent<RigidBody>());
  }
  EXPECT_NEAR(car.GetNode().Position().y, 0.35f + 0.2f - load / 30000, 0.006f);
}

TEST_F(WheelVehicleTest, AtRestNothingJitters) {
  SceneObject& car = SettledCar();
  const VehicleWheel& wheel = *Vehicle(car).Wheels()[1];
  // Both start outside the expected range, since a spring is at most 0.2 m long, so the first
  // sample replaces them.
  float shortest = 1, longest = 0;
  const Vec3 at = car.GetNode().Position();
  for (int i = 0; i < 50; ++i) {
    Step();
    shortest = std::min(shortest, wheel.SpringLength());
    longest = std::max(longest, wheel.SpringLength());
  }
  EXPECT_LT(longest - shortest, 1e-3f);
  EXPECT_LT(Distance(car.GetNode().Position(), at), 2e-3f);
  EXPECT_LT(car.GetComponent<RigidBody>()->AngularVelocity().Length(), 1e-3f);
}

TEST_F(WheelVehicleTest, InTheAirTheWheelsHangAtFullLength) {
  SceneObject& car = MakeCar({0, 20, 0});
  car.GetComponent<RigidBody>()->SetUseGravity(false);
  Step(3);
  for (const VehicleWheel* wheel : Vehicle(car).Wheels()) {
    EXPECT_FALSE(wheel->IsGrounded());
    EXPECT_TRUE(wheel->IsOverExtended());
    EXPECT_FALSE(wheel->IsBottomedOut());
    // Compared exactly: with no ground in reach the length is the full 0.2 m itself, not a value
    // the spring approaches.
    EXPECT_EQ(wheel->SpringLength(), 0.2f);
    EXPECT_EQ(wheel->GroundObject(), nullptr);
  }
}

TEST_F(WheelVehicleTest, ADropOntoTheGroundBottomsTheSpringsOut) {
  SceneObject& car = MakeCar({0, 3, 0});
  bool bottomed = false;
  // The tyres fall 3 - 0.55 = 2.45 m, which takes about 0.71 s or 36 steps, so 60 leave room for
  // the impact. Bottoming out can pass quickly, hence the look at the wheels after every step.
  for (int i = 0; i < 60 && !bottomed; ++i) {
    Step();
    for (const VehicleWheel* wheel : Vehicle(car).Wheels()) bottomed |= wheel->IsBottomedOut();
  }
  EXPECT_TRUE(bottomed);
}

TEST_F(WheelVehicleTest, ATriggerVolumeNeverCarriesAWheel) {
  SceneObject& gate = world.CreateObject("Checkpoint");
  // The volume reaches from the ground up to 0.6 m, above the 0.55 m the car starts at, so the
  // wheels settle inside it and must still find the ground below.
  gate.GetNode().SetPosition({0, 0.3f, 0});
  auto* volume = gate.AddComponent<BoxCollider>();
  volume->SetSize({20, 0.6f, 20});
  volume->SetIsTrigger(true);
  SceneObject& car = SettledCar();
  for (const VehicleWheel* wheel : Vehicle(car).Wheels()) {
    EXPECT_EQ(wheel->GroundObject(), ground);
    EXPECT_NEAR(wheel->SpringLength(), 0.2f - 1000 * kGravity / 4 / 30000, 0.005f);
  }
}

TEST_F(WheelVehicleTest, MotorTorquePushesWithTorqueOverRadius) {
  SceneObject& car = SettledCar();
  const std::vector<VehicleWheel*>& wheels = Vehicle(car).Wheels();
  for (int i : {2, 3}) wheels[static_cast<std::size_t>(i)]->MotorTorque = 350;  // 1000 N each at 0.35 m
  Step(50);
  EXPECT_NEAR(Vehicle(car).ForwardSpeed(), 2.0f, 0.2f) << "2000 N on 1000 kg for 1 s";
  EXPECT_GT(wheels[0]->RollAngle(), 0) << "rolling forwards";
}

TEST_F(WheelVehicleTest, BrakesHoldWithinTorqueOverRadius) {
  SceneObject& car = SettledCar();
  car.GetComponent<RigidBody>()->SetVelocity({0, 0, 6});
  for (VehicleWheel* wheel : Vehicle(car).Wheels()) wheel->BrakeTorque = 350;  // 4000 N in all
  Step(25);
  // 4000 N slow 1000 kg by 4 m/s each second, so 25 steps take 2 m/s off. After the stop the
  // brakes must hold the car at zero and not push it backwards.
  EXPECT_NEAR(Vehicle(car).ForwardSpeed(), 6 - 4 * 0.5f, 0.3f);
  Step(75);  // stopped after 1.5 s; then held
  EXPECT_NEAR(Vehicle(car).ForwardSpeed(), 0, 0.05f);
}

TEST_F(WheelVehicleTest, APositiveSteerAngleTurnsToTheRight) {
  for (float angle : {20.0f, -20.0f}) {
    SceneObject& car = SettledCar();
    const std::vector<VehicleWheel*>& wheels = Vehicle(car).Wheels();
    wheels[0]->SteerAngle = wheels[1]->SteerAngle = angle;
    wheels[2]->MotorTorque = wheels[3]->MotorTorque = 350;
    Step(100);
    const Vec3 forward = car.GetNode().Forward();
    // Multiplying by the angle covers both signs in one check: forward.x has to exceed 0.1 for 20
    // and lie below -0.1 for -20.
    EXPECT_GT(forward.x * angle, 0.1f * std::fabs(angle)) << "angle " << angle;
    world.Destroy(car);
    // The next car is made at the same place, so this one has to be gone before the loop comes
    // round.
    Step();
  }
}

TEST_F(WheelVehicleTest, TheModelsSitAtTheHubsSteeredAndRolled) {
  SceneObject& car = SettledCar();
  VehicleWheel& wheel = *Vehicle(car).Wheels()[0];
  wheel.SteerAngle = 15;
  Step();
  Vec3 hub;
  Quat turn;
  wheel.GetWorldPose(hub, turn);
  const Node& model = wheel.Model()->GetNode();
  EXPECT_NEAR(Distance(model.Position(), wheel.GetNode().Position() - wheel.Up() * wheel.SpringLength()), 0, 1e-4);
  EXPECT_NEAR(Distance(model.Position(), hub), 0, 1e-4);
  // The order of the product matters: the roll turns the wheel about its own axle first, then the
  // steering turns the rolled wheel about the up axis, then the car's rotation applies.
  EXPECT_NEAR(Angle(model.Rotation(), car.GetNode().Rotation() * Quat::AngleAxis(15, Vec3::Up()) *
                                          Quat::AngleAxis(wheel.RollAngle(), Vec3::Right())),
              0, 0.05f);
}

TEST_F(WheelVehicleTest, ASlantedWheelRollsOntoAKerbInsteadOfBeingShovedBack) {
  // A kerb 25 cm high across the way, its face 5 m ahead; the front wheels' springs slant back
  // like a fork's, so their rays meet the face before they meet its top.
  SceneObject& kerb = world.CreateObject("Kerb");
  kerb.GetNode().SetPosition({0, 0.125f, 10});
  kerb.AddComponent<BoxCollider>()->SetSize({10, 0.25f, 10});
  SceneObject& car = SettledCar();
  for (int i : {0, 1}) Vehicle(car).Wheels()[static_cast<std::size_t>(i)]->GetNode().SetLocalEulerAngles({-20, 0, 0});
  car.GetComponent<RigidBody>()->SetVelocity({0, 0, 4});
  float slowest = 4;
  for (int i = 0; i < 75; ++i) {
    Step();
    // Sampled after every step, so a short shove at the kerb's face counts even if the car rolls
    // on afterwards.
    slowest = std::min(slowest, Vehicle(car).ForwardSpeed());
  }
  EXPECT_GT(car.GetNode().Position().z, 4.5f) << "it got onto the kerb";
  EXPECT_GT(slowest, 3.5f) << "the kerb's face did not throw it back";
}

TEST_F(WheelVehicleTest, AWheelThatGoesIsForgotten) {
  SceneObject& car = SettledCar();
  world.Destroy(Vehicle(car).Wheels()[3]->Object());
  Step();
  EXPECT_EQ(Vehicle(car).Wheels().size(), 3u);
  // Further steps run the car on three wheels, which would bring out any use of the destroyed one.
  Step(20);
}

}  // namespace
}  // namespace crash::test
