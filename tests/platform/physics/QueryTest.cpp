/*
 * Checks ray and sphere queries: which colliders they report, in what order, and how layer masks,
 * trigger handling and range narrow the result. Several tests share one row of four boxes along +X
 * and vary the query arguments; the others build small scenes of their own. No test calls Step, so
 * a query has to pick up scene changes by itself. The last test puts the world's trigger-skipping
 * ray beside the Bullet vehicle raycaster built on the same world.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/engine/Layers.h"
#include "platform/physics/detail/TriggerSkippingVehicleRaycaster.h"

namespace crash::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  // Along +X from the origin: a trigger at 2, a layer-9 box at 4, a body at 6, a wall at 8.
  void BuildLane() {
    // Sizes are full extents, so the near faces lie at x = 1.75, 3.75, 5.5 and 7.5, and the
    // distances and ranges in the tests depend on that.
    StaticBox("Gate", {2, 0, 0}, {0.5f, 2, 2}, true);
    StaticBox("Glass", {4, 0, 0}, {0.5f, 2, 2}).SetLayer(9);
    SceneObject& crate = StaticBox("Crate", {6, 0, 0}, {1, 1, 1});
    crate.AddComponent<RigidBody>()->SetUseGravity(false);
    StaticBox("Wall", {8, 0, 0}, {1, 4, 4});
  }
  std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.Object().Name());
    return names;
  }
};

TEST_F(QueryTest, RayReportsTheNearestColliderOnTheMaskedLayers) {
  BuildLane();
  const std::uint32_t notNine = ~Layers::Bit(9);

  auto hit = physics.Raycast({0, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Object().Name(), "Gate");  // triggers count unless told otherwise
  EXPECT_NEAR(hit->Distance, 1.75f, 1e-3f);
  EXPECT_NEAR(hit->Point.x, 1.75f, 1e-3f);
  EXPECT_NEAR(hit->Normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hit->HitBody, nullptr);

  hit = physics.Raycast({0, 0, 0}, {1, 0, 0}, PhysicsWorld::kInfinity, PhysicsWorld::kDefaultRaycastLayers, TriggerQuery::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Object().Name(), "Glass");

  // The direction has length 2, yet the distance below is still 5.5, so distances must not scale
  // with the direction's length.
  hit = physics.Raycast({0, 0, 0}, {2, 0, 0}, PhysicsWorld::kInfinity, notNine, TriggerQuery::Ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Object().Name(), "Crate");
  EXPECT_EQ(hit->HitBody, world.Find("Crate")->GetComponent<RigidBody>());
  EXPECT_NEAR(hit->Distance, 5.5f, 1e-3f);

  // The range of 5 ends before the Crate's face at 5.5.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 5.0f, notNine, TriggerQuery::Ignore));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {-1, 0, 0}));
  // A zero direction names no line, so it must give no hit.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}));

  // "Ignore Raycast" is skipped by default.
  world.Find("Wall")->SetLayer(2);
  // x = 7 is between the Crate's far face at 6.5 and the Wall's near face at 7.5, leaving only the
  // Wall ahead.
  hit = physics.Raycast({7, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(hit);
  EXPECT_TRUE(physics.Raycast({7, 0, 0}, {1, 0, 0}, 10, Layers::kAll));
}

TEST_F(QueryTest, RayStartingInsideAColliderPassesOutOfIt) {
  BuildLane();
  // The origin is the Crate's centre; its far face at 6.5 must not count as a hit.
  auto hit = physics.Raycast({6, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Object().Name(), "Wall");
}

TEST_F(QueryTest, RaycastAllIsOrderedByDistance) {
  BuildLane();
  EXPECT_EQ(Names(physics.RaycastAll({0, 0, 0}, {1, 0, 0})),
            (std::vector<std::string>{"Gate", "Glass", "Crate", "Wall"}));
  // The range of 7 stops short of the Wall at 7.5; the Gate goes as a trigger and the Glass by its
  // layer.
  EXPECT_EQ(Names(physics.RaycastAll({0, 0, 0}, {1, 0, 0}, 7, ~Layers::Bit(9), TriggerQuery::Ignore)),
            std::vector<std::string>{"Crate"});
}

TEST_F(QueryTest, RayHitsTheChildColliderOfACompoundOnItsOwnLayer) {
  SceneObject& car = world.CreateObject("Car");
  car.AddComponent<RigidBody>()->SetUseGravity(false);
  car.AddComponent<BoxCollider>();
  SceneObject& roof = StaticBox("Roof", {0, 2, 0}, {1, 1, 1}, false, &car);
  roof.SetLayer(9);
  auto hit = physics.Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->HitCollider, roof.GetComponent<Collider>());
  EXPECT_EQ(hit->HitBody, car.GetComponent<RigidBody>());
  // The mask must be tested per child collider: with the Roof filtered out, the ray carries on to
  // the box of the same body.
  hit = physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, ~Layers::Bit(9));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->HitCollider, car.GetComponent<Collider>());
}

TEST_F(QueryTest, QueriesSeeChangesMadeSinceTheLastStep) {
  SceneObject& box = StaticBox("Box", {0, 0, 5}, {1, 1, 1});
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  box.GetNode().SetPosition({0, 10, 5});
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}));
  box.GetComponent<Collider>()->SetEnabled(false);
  // This ray would meet the moved box at z = 4.5, so only the disabling explains the miss.
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
  BuildLane();
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->Object().Name());
    // Sorting keeps the comparison independent of the order in which colliders are found.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The sphere spans x = 2.1 to 3.9, reaching the Gate's far face at 2.25 and the Glass's near
  // face at 3.75.
  EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 0.9f)), (std::vector<std::string>{"Gate", "Glass"}));
  EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 0.9f, ~Layers::Bit(9), TriggerQuery::Ignore)), std::vector<std::string>{});
  EXPECT_EQ(names(physics.OverlapSphere({6, 0, 0}, 0.1f)), std::vector<std::string>{"Crate"});  // inside
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.5f).empty());
}

TEST_F(QueryTest, VehicleRaysLookThroughTriggersAndTheirOwnBody) {
  Ground();
  StaticBox("Checkpoint", {0, 1, 0}, {4, 2, 4}, true);
  SceneObject& car = StaticBox("Car", {0, 1.5f, 0}, {2, 1, 4});
  auto* body = car.AddComponent<RigidBody>();
  body->SetIsKinematic(true);

  // The ray starts inside both the Checkpoint and the Car; passing the body excludes the Car.
  auto hit = physics.RaycastIgnoringTriggers({0, 1.5f, 0}, {0, -1, 0}, body);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Object().Name(), "Ground");
  EXPECT_NEAR(hit->Distance, 1.5f, 1e-3f);

  TriggerSkippingVehicleRaycaster raycaster(physics, body);
  btVehicleRaycaster::btVehicleRaycasterResult result;
  void* object = raycaster.castRay(btVector3(0, 1.5f, 0), btVector3(0, -0.5f, 0), result);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(PhysicsWorld::ColliderOf(static_cast<btCollisionObject*>(object)), world.Find("Ground")->GetComponent<Collider>());
  // castRay takes two end points: the ray runs 2 m down and meets the ground after 1.5 m, hence
  // 0.75.
  EXPECT_NEAR(result.m_distFraction, 0.75f, 1e-3f);
  EXPECT_NEAR(result.m_hitNormalInWorld.y(), 1.0f, 1e-3f);
  EXPECT_EQ(raycaster.castRay(btVector3(0, 1.5f, 0), btVector3(0, 0.5f, 0), result), nullptr);
}

}  // namespace
}  // namespace crash::test
