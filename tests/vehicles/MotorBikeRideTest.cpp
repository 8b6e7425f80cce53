// The shipped motorbike ridden by the keys through the in-game stick on a flat road: how far a
// tap and a held key turn it at cruising speed.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/VirtualJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/MotorBike.h"
#include "vehicles/VehicleWorld.h"

namespace crash::test {
namespace {

// The narrowest road of the shipped levels, metres, and the motorbike's half width.
constexpr float kRoadWidth = 9;
constexpr float kHalfBikeWidth = 0.25f;

class MotorBikeRideTest : public VehicleWorld {
 protected:
  MotorBikeRideTest() {
    SceneObject& ground = world().CreateObject("Ground");
    ground.SetTag("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({400, 1, 2000});
    // The in-game form's stick: the keys move its ball across a 100-unit radius.
    SceneObject& stick = world().CreateObject("MotorStick");
    SceneObject& ball = world().CreateObject("MotorControlBall", &stick);
    auto* joystick = stick.AddComponent<VirtualJoystick>();
    joystick->Radius = 100;
    joystick->SetBall(&ball);
    bike = Build("MyMotorBike");
    bike->GetNode().SetPosition({0, 0.4f, -900});
    bike->GetComponentInChildren<MotorBike>()->SetControlBall(&ball);
    body = bike->GetComponent<RigidBody>();
    HoldKey("W");
    Seconds(8);  // up to its cruising speed with the throttle held
    cruise = body->Velocity().z;
  }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s / Time::kFixedDeltaTime))); }
  /// Degrees from straight ahead (+Z) the motorbike travels, + right (+X).
  float Heading() const {
    const Vec3 v = body->Velocity();
    return std::atan2(v.x, v.z) * kRad2Deg;
  }
  /// Holds `key` for `seconds`, then lets go and rides on until the slide has settled; returns
  /// the greatest heading on the way (degrees).
  float SteerAndSettle(const char* key, float seconds) {
    float most = 0;
    HoldKey(key);
    for (int i = 0; i * Time::kFixedDeltaTime < seconds; ++i, Step()) most = std::max(most, std::fabs(Heading()));
    HoldKey(key, false);
    for (int i = 0; i < 150; ++i, Step()) most = std::max(most, std::fabs(Heading()));
    return most;
  }

  SceneObject* bike = nullptr;
  RigidBody* body = nullptr;
  float cruise = 0;
};

struct SteerCase {
  const char* Key;
  float Seconds;
  float MostHeading;  // degrees at most, on the way
  float MostDrift;    // metres at most off the middle of the road, after settling
  float LeastDrift;   // metres at least the other way round: it did steer
};

void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.Key << " for " << c.Seconds << " s"; }

class MotorBikeSteerTest : public MotorBikeRideTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(MotorBikeSteerTest, ATapCorrectsAndAHeldKeyStaysOnTheRoad) {
  const SteerCase& c = GetParam();
  const float most = SteerAndSettle(c.Key, c.Seconds);
  const float drift = std::fabs(bike->GetNode().Position().x);
  EXPECT_LE(most, c.MostHeading);
  EXPECT_LE(drift, c.MostDrift);
  EXPECT_GE(drift, c.LeastDrift);
  EXPECT_NEAR(Heading(), 0, 1) << "let go, it runs straight again";
  EXPECT_GT(body->Velocity().z, cruise - 0.5f) << "steering takes no speed away";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MotorBikeSteerTest,
    ::testing::Values(SteerCase{"A", 0.2f, 8, 1.0f, 0.1f}, SteerCase{"D", 0.2f, 8, 1.0f, 0.1f},
                      SteerCase{"A", 1.0f, 25, kRoadWidth / 2 - kHalfBikeWidth, 2},
                      SteerCase{"Left", 1.0f, 25, kRoadWidth / 2 - kHalfBikeWidth, 2}));

TEST_F(MotorBikeRideTest, HeldLongerItCrossesTheRoadAtAModerateAngle) {
  EXPECT_GT(cruise, 12);
  HoldKey("D");
  Seconds(3);
  EXPECT_GT(bike->GetNode().Position().x, 6) << "it keeps moving over while the key is held";
  EXPECT_GT(Heading(), 10);
  EXPECT_LT(Heading(), 30);
}

}  // namespace
}  // namespace crash::test
