// Every level can be ridden from its start to its end: a stand-in vehicle body follows the
// course's centre line at a steady speed, over every ramp, jump and gap, through every point.
// The hazards are cleared away first: this is about the road, not about dodging.

#include <gtest/gtest.h>

#include <string>

#include "levels/CheckPoint.h"
#include "platform/physics/SphereCollider.h"
#include "scene/GameSceneWorld.h"

namespace crash::test {
namespace {

/// Holds a horizontal speed towards the next point of a route, leaving the vertical speed to the
/// physics (so ramps lift it and gaps are jumped), as a rider holding the throttle would.
class RouteDriver : public Component {
 public:
  std::vector<Vec3> Route;
  float Speed = 10;
  std::size_t Next = 1;
  float LowestHeightAboveRoute = 1e9f;

  void FixedUpdate() override {
    auto* body = GetComponent<RigidBody>();
    const Vec3 at = GetNode().Position();
    while (Next < Route.size()) {
      const Vec3 from = Route[Next - 1], to = Route[Next];
      const Vec3 along{to.x - from.x, 0, to.z - from.z};
      if (Dot(Vec3{to.x - at.x, 0, to.z - at.z}, along) > 0) break;
      ++Next;
    }
    if (Next >= Route.size()) return;
    const Vec3 target = Route[Next];
    const Vec3 flat = Vec3{target.x - at.x, 0, target.z - at.z}.Normalized();
    const Vec3 v = body->Velocity();
    body->SetVelocity({flat.x * Speed, v.y, flat.z * Speed});
    LowestHeightAboveRoute = std::min(LowestHeightAboveRoute, at.y - std::min(Route[Next - 1].y, target.y));
  }
};

struct Ride {
  int Level;
  float Speed;
};

class LevelRideTest : public GameSceneWorld, public ::testing::WithParamInterface<Ride> {
 protected:
  void SetUp() override { LoadGameScene(); }
};

TEST_P(LevelRideTest, TheCourseCanBeRiddenFromStartToEnd) {
  const Ride ride = GetParam();
  player().SetCurrnetMode("Surival");
  Level& level = Open(ride.Level);
  Step();
  level.Object().FindChild("Hazards")->SetActive(false);
  std::vector<Vec3> route;
  for (SceneObject* p : level.Object().FindChild("Route")->Children()) route.push_back(p->GetNode().Position());
  ASSERT_GT(route.size(), 3u);

  SceneObject& vehicle = world().CreateObject("Vehicle");
  vehicle.SetTag("Player");
  vehicle.GetNode().SetPosition(level.points.front()->GetNode().Position() + Vec3::Up());
  vehicle.AddComponent<RigidBody>()->SetMass(100);
  vehicle.AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* driver = vehicle.AddComponent<RouteDriver>();
  driver->Route = route;
  driver->Speed = ride.Speed;

  const int last = static_cast<int>(level.points.size()) - 1;
  const std::string done = std::to_string(ride.Level) + "_" + std::to_string(last) + "_1";
  const int maxSteps = static_cast<int>(700 / ride.Speed / Time::kFixedDeltaTime);
  for (int i = 0; i < maxSteps && player().GetLevelStr(ride.Level) != done; ++i) Step();

  EXPECT_EQ(player().GetLevelStr(ride.Level), done)
      << "stopped near " << vehicle.GetNode().Position().x << ", " << vehicle.GetNode().Position().y << ", "
      << vehicle.GetNode().Position().z << " heading for route point " << driver->Next << " of " << route.size();
  EXPECT_GT(driver->LowestHeightAboveRoute, -0.6f) << "never fell below the road";
}

std::vector<Ride> Rides() {
  std::vector<Ride> rides;
  for (int level = 1; level <= 8; ++level)
    for (float speed : {8.0f, 15.0f}) rides.push_back({level, speed});
  return rides;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRideTest, ::testing::ValuesIn(Rides()),
                         [](const ::testing::TestParamInfo<Ride>& info) {
                           return "Level" + std::to_string(info.param.Level) + "At" +
                                  std::to_string(static_cast<int>(info.param.Speed)) + "MetresPerSecond";
                         });

}  // namespace
}  // namespace crash::test
