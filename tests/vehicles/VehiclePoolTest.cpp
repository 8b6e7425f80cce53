// A vehicle hidden at the end of a ride and shown again from its pool for the next: it starts
// still, and the car, the chair and the motorbike, which the game mode places a frame after the
// show, wait where they were hidden instead of at the world's origin, so a level boundary that
// still holds their contacts from the last ride does not hear them leave (and hide them again).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "data/EntityExtension.h"
#include "data/MyPlayerData.h"
#include "flow/EventReStart.h"
#include "levels/HideByBoundary.h"
#include "platform/framework/EntityService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/VehicleEntity.h"
#include "vehicles/VehicleWorld.h"

namespace crash::test {
namespace {

struct PoolCase {
  const char* Group;
  int TypeId;
  std::function<bool(EntityService&, std::unique_ptr<MyPlayerData>)> Show;
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.Group; }

class VehiclePoolTest : public VehicleWorld, public ::testing::WithParamInterface<PoolCase> {
 protected:
  static constexpr Vec3 kLevel{300, 0, 0};

  VehiclePoolTest() {
    Entities().AddEntityGroup(GetParam().Group);
    SceneObject& ground = world().CreateObject("Ground");
    ground.GetNode().SetPosition(kLevel + Vec3{0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    // The level's boundary: well away from the origin, as on every level but the first.
    SceneObject& boundary = world().CreateObject("Boundary");
    boundary.GetNode().SetPosition(kLevel + Vec3{0, 10, 0});
    auto* box = boundary.AddComponent<BoxCollider>();
    box->SetSize({60, 40, 60});
    box->SetIsTrigger(true);
    boundary.AddComponent<HideByBoundary>();
  }

  EntityService& Entities() { return services.Framework->Entity(); }

  /// Asks for the vehicle with `id` (placed at `position` by its data, the origin meaning no
  /// place) and runs the frame in which the service shows it.
  VehicleEntity* Show(int id, Vec3 position = {}) {
    auto data = std::make_unique<MyPlayerData>(id, GetParam().TypeId);
    data->SetPosition(position);
    EXPECT_TRUE(GetParam().Show(Entities(), std::move(data)));
    Step();
    return Entities().GetEntityLogic<VehicleEntity>(id);
  }
  /// What the game mode does on the show-success event.
  void Place(VehicleEntity& vehicle, Vec3 position) {
    vehicle.GetNode().SetEulerAngles({0, 180, 0});
    vehicle.GetNode().SetPosition(position);
  }
  RigidBody& Body(VehicleEntity& vehicle) { return *vehicle.GetComponent<RigidBody>(); }
};

TEST_P(VehiclePoolTest, ShownAgainWithoutAPlaceItWaitsStillAboveWhereItWasHiddenAndTheBoundaryKeepsIt) {
  VehicleEntity* first = Show(-1);
  ASSERT_NE(first, nullptr);
  Place(*first, kLevel + Vec3{0, 1.5f, 0});
  Step(20);
  ASSERT_TRUE(Entities().HasEntity(-1)) << "inside the boundary";
  Body(*first).SetVelocity({6, 0, 0});
  Step();
  const Vec3 hidden = first->GetNode().Position();

  // The ride ends and the next begins in the same frame (a restart).
  FireNow<EventReStart>();
  ASSERT_FALSE(Entities().HasEntity(-1));
  VehicleEntity* second = Show(-2);
  ASSERT_EQ(second, first) << "the hidden instance is taken from the pool";
  EXPECT_LT(Distance(second->GetNode().Position(), hidden + Vec3{0, VehicleEntity::kWaitAboveHidden, 0}), 0.1f)
      << "it waits above where it was hidden";
  EXPECT_LT(Body(*second).Velocity().Length(), 0.5f) << "the last ride's speed is gone";

  Step();  // a physics step before the game mode places it
  ASSERT_TRUE(Entities().HasEntity(-2)) << "the boundary heard it leave";
  Place(*second, kLevel + Vec3{5, 1.5f, 5});
  Step(20);
  EXPECT_TRUE(Entities().HasEntity(-2));
  EXPECT_LT(Distance(second->GetNode().Position(), kLevel + Vec3{5, 1.5f, 5}), 1.5f);
}

TEST_P(VehiclePoolTest, ShownAgainWithAPlaceOfItsOwnItGoesThere) {
  VehicleEntity* first = Show(-1, kLevel + Vec3{0, 1.5f, 0});
  ASSERT_NE(first, nullptr);
  EXPECT_LT(Distance(first->GetNode().Position(), kLevel + Vec3{0, 1.5f, 0}), 0.01f);
  Step(10);
  FireNow<EventReStart>();
  VehicleEntity* second = Show(-2, kLevel + Vec3{-4, 1.5f, 2});
  ASSERT_EQ(second, first);
  EXPECT_LT(Distance(second->GetNode().Position(), kLevel + Vec3{-4, 1.5f, 2}), 0.01f);
  Step(10);
  EXPECT_TRUE(Entities().HasEntity(-2));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehiclePoolTest,
                         ::testing::Values(PoolCase{"MyBike", 10000, EntityExtension::ShowMyBike},
                                           PoolCase{"MyCar", 10001, EntityExtension::ShowMyCar},
                                           PoolCase{"FlyChair", 10002, EntityExtension::ShowFlyChair},
                                           PoolCase{"MyMotorBike", 10003, EntityExtension::ShowMyMotorBike}),
                         [](const auto& info) { return std::string(info.param.Group); });

}  // namespace
}  // namespace crash::test
