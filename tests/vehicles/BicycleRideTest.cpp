// The shipped bicycle ridden by the keys on a flat road at pedalling speed: a tapped steering key
// is a correction, a held second a turn it rides through upright.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/BicycleBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/VehicleWorld.h"
#include "vehicles/controlHub.h"

namespace crash::test {
namespace {

class BicycleRideTest : public VehicleWorld {
 protected:
  BicycleRideTest() {
    world().CreateObject("gameScenario").AddComponent<controlHub>();
    SceneObject& ground = world().CreateObject("Ground");
    ground.SetTag("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({400, 1, 2000});
    bike = Build("MyBike");
    bike->GetNode().SetPosition({0, 0.4f, -900});
    body = bike->GetComponent<RigidBody>();
    HoldKey("W");
    Step(400);  // 8 s of pedalling: up to its cruising speed
  }
  /// Degrees from straight ahead (+Z) the bicycle travels, + right (+X).
  float Heading() const {
    const Vec3 v = body->Velocity();
    return std::atan2(v.x, v.z) * kRad2Deg;
  }

  SceneObject* bike = nullptr;
  RigidBody* body = nullptr;
};

struct SteerCase {
  const char* Key;
  float Seconds;
  float TurnFrom, TurnTo;  // degrees the heading turned by, half a second after letting go (+ right)
};

void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.Key << " for " << c.Seconds << " s"; }

class BicycleSteerTest : public BicycleRideTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(BicycleSteerTest, ATapCorrectsAndAHeldSecondTurnsItUpright) {
  const SteerCase& c = GetParam();
  ASSERT_GT(body->Velocity().Length(), 7) << "at pedalling speed";
  const float before = Heading();  // a ridden bicycle wanders a little by itself
  HoldKey(c.Key);
  Step(static_cast<int>(std::lround(c.Seconds / Time::kFixedDeltaTime)));
  HoldKey(c.Key, false);
  Step(25);
  EXPECT_GE(Heading() - before, c.TurnFrom);
  EXPECT_LE(Heading() - before, c.TurnTo);
  EXPECT_FALSE(bike->GetComponent<BicycleBody>()->IsCrashed());
  EXPECT_GT(bike->GetNode().Up().y, 0.8f) << "leaning no more than the turn asks";
}

INSTANTIATE_TEST_SUITE_P(Keys, BicycleSteerTest,
                         ::testing::Values(SteerCase{"A", 0.2f, -6, 6}, SteerCase{"D", 0.2f, -6, 6},
                                           SteerCase{"A", 1, -50, -10}, SteerCase{"D", 1, 10, 50}));

}  // namespace
}  // namespace crash::test
