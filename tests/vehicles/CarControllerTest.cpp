// The car's driving: the standstill that ends the run once, the brake on rolling back, the
// steer angle falling with speed, the speed buttons (pressed and released) against the driven
// wheels, and the real car's drive on a flat ground.

#include <gtest/gtest.h>

#include "flow/EventDeafultSpeed.h"
#include "flow/EventGameOver.h"
#include "flow/EventUpSpeed.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/widgets/PointerEvent.h"
#include "vehicles/CarController.h"
#include "vehicles/downSpeed.h"
#include "vehicles/upSpeed.h"
#include "vehicles/VehicleWorld.h"

namespace crash::test {
namespace {

int s_GameOvers = 0;
void CountGameOver(EventSender, const GameEventArgs&) { ++s_GameOvers; }

/// A car body floating without gravity (so it stands exactly still until given a speed), with
/// four bare wheels: front steered, rear driven.
class CarControllerTest : public VehicleWorld {
 protected:
  CarControllerTest() {
    SceneObject& object = world().CreateObject("Car");
    body = object.AddComponent<RigidBody>();
    body->SetMass(1000);
    body->SetUseGravity(false);
    object.AddComponent<BoxCollider>();
    fire = &world().CreateObject("CarFire", &object);
    fire->SetActive(false);
    car = object.AddComponent<CarController>();
    car->maxMotorTorque = 800;
    car->maxBrakeTorque = 1500;
    car->CarFire = fire;
    for (int i = 0; i < 4; ++i) {
      auto* wheel = world().CreateObject("Wheel", &object).AddComponent<VehicleWheel>();
      car->wheels.push_back({wheel, i < 2, i >= 2});
    }
    s_GameOvers = 0;
    bus().Subscribe(EventGameOver::EventId(), EventHandler(&CountGameOver));
    Step();
  }
  ~CarControllerTest() override { bus().Unsubscribe(EventGameOver::EventId(), EventHandler(&CountGameOver)); }

  /// `steps` physics steps of driving at forward speed `speed`, the queued events dispatched after each.
  void Drive(int steps, float speed, float x = 0, float y = 0) {
    for (int i = 0; i < steps; ++i) {
      body->SetVelocity(body->GetNode().Forward() * speed);
      car->Move(x, y);
      bus().Update();
    }
  }
  VehicleWheel& Wheel(int i) { return *car->wheels[static_cast<std::size_t>(i)].wc; }

  RigidBody* body = nullptr;
  SceneObject* fire = nullptr;
  CarController* car = nullptr;
};

TEST_F(CarControllerTest, AStickJumpedToFullLockSwingsTheWheelsOverGradually) {
  const float step = CarController::kSteerRate * Time::kFixedDeltaTime;
  Drive(1, 0, 1);
  EXPECT_FLOAT_EQ(Wheel(0).SteerAngle, step);
  Drive(3, 0, 1);
  EXPECT_FLOAT_EQ(Wheel(0).SteerAngle, 4 * step);
  Drive(10, 0, 1);
  EXPECT_FLOAT_EQ(Wheel(0).SteerAngle, 35) << "held, it reaches the full angle";
  Drive(1, 0, -1);
  EXPECT_FLOAT_EQ(Wheel(0).SteerAngle, 35 - step) << "and turns back at the same rate";
}

TEST_F(CarControllerTest, StandingStillForASecondInAllEndsTheRunOnce) {
  Drive(30, 0);  // 0.6 s
  EXPECT_EQ(s_GameOvers, 0);
  EXPECT_FALSE(car->cannotControl);
  Drive(50, 5, 0, 1);
  EXPECT_EQ(s_GameOvers, 0) << "driving neither counts nor resets the standstill";
  Drive(19, 0);  // 0.98 s in all
  EXPECT_EQ(s_GameOvers, 0);
  Drive(6, 0);  // past 1 s, within the second stop of 0.5 s
  EXPECT_EQ(s_GameOvers, 1);
  EXPECT_TRUE(car->cannotControl);
  Drive(100, 0);
  EXPECT_EQ(s_GameOvers, 1) << "once per ride";
  EXPECT_GT(car->cannotControlTime, 2.9f);

  car->SetEnabled(false);
  car->SetEnabled(true);
  EXPECT_FALSE(car->cannotControl) << "a car shown again rides again";
  EXPECT_EQ(car->cannotControlTime, 0);
}

TEST_F(CarControllerTest, EachWheelBrakesDrivesAndSteersFromTheStick) {
  struct Case {
    float Speed, X, Y;
    float Brake, Motor, Steer;  // on a driven wheel (brake, motor) and a steered one (steer)
  };
  const Case cases[] = {
      {-3, 0, 1, 1500, 800, 0},       // rolling back with forward input: brake and still push
      {-3, 0, 0.05f, 0, 40, 0},       // too little input to brake
      {3, 0, -1, 0, -800, 0},         // backwards input drives backwards, no brake
      {10, 1, 0.5f, 0, 400, 27.5f},   // half way to the least steering
      {10, -0.5f, 0, 0, 0, -13.75f},
      {0, 1, 0, 0, 0, 35},
      {-25, 1, 0, 0, 0, 20},          // least steering at 20 m/s and beyond, either way
  };
  for (const Case& c : cases) {
    Drive(50, c.Speed, c.X, c.Y);  // a second: the wheels have turned to the angle
    EXPECT_NEAR(car->velocity, c.Speed, 1e-3f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(i).BrakeTorque, c.Brake) << c.Speed << " " << c.Y;
    EXPECT_FLOAT_EQ(Wheel(2).MotorTorque, c.Motor) << c.Speed << " " << c.Y;
    EXPECT_FLOAT_EQ(Wheel(3).MotorTorque, c.Motor);
    EXPECT_FLOAT_EQ(Wheel(0).SteerAngle, c.Steer) << c.Speed << " " << c.X;
    EXPECT_FLOAT_EQ(Wheel(1).SteerAngle, c.Steer);
    EXPECT_FLOAT_EQ(Wheel(2).SteerAngle, 0) << "the rear wheels do not steer";
  }
}

TEST_F(CarControllerTest, TheSpeedUpButtonsTorqueStaysOnlyOnTheWheelsWithoutPower) {
  SceneObject& buttons = world().CreateObject("Speed buttons");
  auto* up = buttons.AddComponent<upSpeed>();
  auto* down = buttons.AddComponent<downSpeed>();
  up->OnPointerDown(PointerEvent{});
  EXPECT_TRUE(fire->ActiveSelf());
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(i).MotorTorque, 2000);
  Drive(1, 8, 0, 1);
  EXPECT_FLOAT_EQ(Wheel(0).MotorTorque, 2000);
  EXPECT_FLOAT_EQ(Wheel(1).MotorTorque, 2000);
  EXPECT_FLOAT_EQ(Wheel(2).MotorTorque, 800) << "the stick drives the driven wheels every step";
  up->OnPointerUp(PointerEvent{});
  EXPECT_FALSE(fire->ActiveSelf());
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(i).MotorTorque, 0);
  FireNow<EventUpSpeed>();
  down->OnPointerUp(PointerEvent{});  // the slow-down button acts on release
  EXPECT_FALSE(fire->ActiveSelf());
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(i).MotorTorque, 0);
  Drive(1, 8, 0, 1);
  EXPECT_FLOAT_EQ(Wheel(3).MotorTorque, 800);
  EXPECT_FLOAT_EQ(Wheel(0).MotorTorque, 0);
}

/// The shipped car on a flat ground tagged "Ground".
class ShippedCarTest : public VehicleWorld {
 protected:
  ShippedCarTest() {
    SceneObject& ground = world().CreateObject("Ground");
    ground.SetTag("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({200, 1, 400});
    car = Build("MyCar");
  }
  SceneObject* car = nullptr;
};

TEST_F(ShippedCarTest, ItDrivesOffStraightTurnsWithTheStickAndStaysUpright) {
  ASSERT_NE(car, nullptr);
  auto* controller = car->GetComponent<CarController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->wheels.size(), 4u);
  for (const CarController::_Wheel& w : controller->wheels) ASSERT_NE(w.wc, nullptr);
  EXPECT_TRUE(controller->wheels[0].steer && controller->wheels[0].power) << "front wheels steer and drive";
  EXPECT_TRUE(!controller->wheels[3].power && !controller->wheels[3].steer) << "rear wheels are free";
  car->GetNode().SetPosition({0, 0.3f, 0});
  auto drive = [&](int steps, float x, float y) {
    for (int i = 0; i < steps; ++i) {
      controller->Move(x, y);
      Step();
    }
  };
  drive(50, 0, 0);  // settles on its springs
  drive(150, 0, 1);
  const Vec3 straight = car->GetNode().Position();
  EXPECT_GT(controller->velocity, 8) << "3 s of full throttle";
  EXPECT_LT(std::abs(straight.x), 0.5f) << "it runs straight";
  drive(100, 1, 0.4f);
  EXPECT_GT(car->GetNode().Position().x, straight.x + 3) << "right stick turns right";
  EXPECT_GT(car->GetNode().Up().y, 0.9f) << "the anti-roll bars keep it upright through the turn";
}

}  // namespace
}  // namespace crash::test
