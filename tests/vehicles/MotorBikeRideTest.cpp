// The shipped motorbike ridden by the keys through the in-game stick on a flat road: how far a
// tap and a held key turn it at cruising speed, and leaning it in the air over a drop.

#include <gtest/gtest.h>

#include <cmath>

#include "flow/EventBulletAttack.h"
#include "platform/kits/PitchKeeper.h"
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

  /// Nose up positive, degrees.
  float Pitch() const { return std::asin(Clamp(bike->GetNode().Forward().y, -1.0f, 1.0f)) * kRad2Deg; }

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

struct AirCase {
  const char* Name;
  bool ThrottleOverTheLip;  // W held from the ground into the flight
  const char* AirKey;       // pressed once in the air (nullptr: none)
  float AirSeconds;
  float PitchFrom, PitchTo;  // the range the flight's farthest pitch from level lies in (nose up +), degrees
  bool Crashes;
};

void PrintTo(const AirCase& c, std::ostream* os) { *os << c.Name; }

class MotorBikeAirTest : public MotorBikeRideTest, public ::testing::WithParamInterface<AirCase> {};

// Lifted 6 m over the road at cruising speed: a second in the air, landing on the flat.
TEST_P(MotorBikeAirTest, UpAndDownLeanItOnlyInTheAirAndALandingAskewIsACrash) {
  const AirCase& c = GetParam();
  HoldKey("W", c.ThrottleOverTheLip);
  Step(20);  // the ball settles where the keys put it
  const Vec3 p = bike->GetNode().Position();
  bike->GetNode().SetPosition({p.x, 6, p.z});
  Step();
  auto* keeper = bike->GetComponent<PitchKeeper>();
  ASSERT_TRUE(keeper->Airborne());
  if (c.AirKey) HoldKey(c.AirKey);
  float most = 0;
  for (int i = 0; keeper->Airborne() && i < 150; ++i) {
    if (c.AirKey && i * Time::kFixedDeltaTime >= c.AirSeconds) HoldKey(c.AirKey, false);
    Step();
    if (std::fabs(Pitch()) > std::fabs(most)) most = Pitch();
  }
  ASSERT_FALSE(keeper->Airborne()) << "it came down";
  Step();
  EXPECT_GE(most, c.PitchFrom);
  EXPECT_LE(most, c.PitchTo);
  const auto* rider = bike->GetComponentInChildren<MotorBike>();
  EXPECT_EQ(rider->isDead, c.Crashes);
  EXPECT_EQ(log.Contains("MotorBike: a bad landing"), c.Crashes);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, MotorBikeAirTest,
    ::testing::Values(AirCase{"no lean: level all the way", false, nullptr, 0, -3, 3, false},
                      AirCase{"the throttle held over the lip is no lean", true, nullptr, 0, -3, 3, false},
                      AirCase{"a short lean forward, let go in time", false, "W", 0.2f, -30, -8, false},
                      AirCase{"forward all the way lands on the nose", false, "W", 2, -180, -40, true},
                      AirCase{"back all the way lands on the tail", false, "Down", 2, 40, 180, true}));

TEST_F(MotorBikeRideTest, OnTheGroundUpAndDownOnlyDrive) {
  HoldKey("W", false);
  HoldKey("S");
  Seconds(1);
  EXPECT_NEAR(Pitch(), 0, 2) << "the back key brakes, it does not lift the nose";
  EXPECT_LT(body->Velocity().z, cruise - 5);
}

}  // namespace
}  // namespace crash::test
