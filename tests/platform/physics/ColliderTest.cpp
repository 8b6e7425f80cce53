/*
 * Checks that the simulated shape of a collider matches its settings, its node's scale and the
 * mesh beside it. Geometry is tested in two ways: by asking directly for the closest point on a
 * shape, and by letting bodies fall on ground whose top is at y = 0 and reading the height at
 * which they rest. Since a resting body's height is half its vertical extent, a wrong size, axis
 * or scale shows up as a wrong height. The remaining tests cover sizes taken from a mesh, and the
 * warnings given for a bad capsule direction or an unsuitable mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace crash::test {
namespace {

/// A closed cube mesh of edge `size` centred on `centre`, outward-facing.
std::shared_ptr<Mesh> CubeMesh(float size = 1, Vec3 centre = {}) {
  auto mesh = std::make_shared<Mesh>();
  const float h = size / 2;
  // The bits of i pick the corner: bit 0 is the sign of x, bit 1 of y and bit 2 of z. Corner 5
  // (binary 101) is thus (+h, -h, +h). The index list below relies on this numbering.
  for (int i = 0; i < 8; ++i)
    mesh->Positions.push_back(centre + Vec3{i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
  // Six indices make one face, in the order -z, +z, -y, +y, -x, +x. The winding decides which way
  // a face points: for 0, 2, 1 the cross product of the edges 0→2 and 0→1 points to -z, out of the
  // cube. Swapping two indices of a triangle would turn it inward.
  mesh->Submeshes.push_back({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                             2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
  return mesh;
}

/// A flat square of `size` at y = 0, facing up.
std::shared_ptr<Mesh> FloorMesh(float size) {
  auto mesh = std::make_shared<Mesh>();
  const float h = size / 2;
  mesh->Positions = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  // Wound by the same rule as the cube, so both triangles face +y.
  mesh->Submeshes.push_back({0, 2, 1, 0, 3, 2});
  return mesh;
}

class ColliderTest : public PhysicsTest {};

// One shape and one query. Make may change the node's scale or rotation before it adds the
// collider, but must leave the position alone, since the loop has already set it. Query and
// Expected are offsets from that position.
struct ClosestCase {
  std::string Name;
  std::function<Collider*(SceneObject&)> Make;
  Vec3 Query;
  Vec3 Expected;
};

TEST_F(ColliderTest, ClosestPointOfEachShapeWithOffsetScaleAndRotation) {
  const ClosestCase cases[] = {
      {"box beside a face", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); }, {3, 0.2f, 0}, {0.5f, 0.2f, 0}},
      {"box off a corner", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); }, {2, 2, 2}, {0.5f, 0.5f, 0.5f}},
      {"box inside", [](SceneObject& o) { return o.AddComponent<BoxCollider>(); }, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},
      {"box with centre and size",
       [](SceneObject& o) {
         // The box reaches from y = 0 to y = 2, its centre at 1 plus half of its height of 2, so a
         // query from above lands on y = 2.
         auto* b = o.AddComponent<BoxCollider>();
         b->SetCenter({0, 1, 0});
         b->SetSize({2, 2, 2});
         return b;
       },
       {0, 5, 0}, {0, 2, 0}},
      {"box on a scaled node",
       [](SceneObject& o) {
         // The default edge of 1 becomes 4 along x, so the face lies at x = 2.
         o.GetNode().SetLocalScale({4, 1, 1});
         return o.AddComponent<BoxCollider>();
       },
       {5, 0, 0}, {2, 0, 0}},
      {"box on a turned node",
       [](SceneObject& o) {
         o.GetNode().SetLocalScale({4, 1, 1});
         o.GetNode().SetLocalEulerAngles({0, 0, 90});  // its long axis now along world Y
         return o.AddComponent<BoxCollider>();
       },
       {0, 5, 0}, {0, 2, 0}},
      {"sphere", [](SceneObject& o) { return o.AddComponent<SphereCollider>(); }, {0, 0, 3}, {0, 0, 0.5f}},
      {"sphere takes the largest scale",
       [](SceneObject& o) {
         // A sphere stays round under uneven scale: the radius 0.5 is multiplied by the largest
         // factor, 3. The surface is at 1.5 even along x, where the scale is 1.
         o.GetNode().SetLocalScale({1, 3, 1});
         return o.AddComponent<SphereCollider>();
       },
       {4, 0, 0}, {1.5f, 0, 0}},
      {"capsule along Y, beside the side", [](SceneObject& o) { return o.AddComponent<CapsuleCollider>(); }, {3, 0.4f, 0}, {0.5f, 0.4f, 0}},
      {"capsule along Y, above the cap", [](SceneObject& o) { return o.AddComponent<CapsuleCollider>(); }, {0, 4, 0}, {0, 1, 0}},
      {"capsule along Z",
       [](SceneObject& o) {
         auto* c = o.AddComponent<CapsuleCollider>();
         c->SetDirection(CapsuleCollider::Z);
         c->SetRadius(0.15f);
         // The height includes both round caps, so the tip is at 0.6 / 2 = 0.3. Adding the radius
         // on top would put it at 0.45.
         c->SetHeight(0.6f);
         return c;
       },
       {0, 0, 2}, {0, 0, 0.3f}},
      {"capsule along X, height scaled by X",
       [](SceneObject& o) {
         // The scale along the capsule's own axis stretches its height: the default 2 becomes 4,
         // with the tip at x = 2. The radius stays at 0.5, as y and z are unscaled.
         o.GetNode().SetLocalScale({2, 1, 1});
         auto* c = o.AddComponent<CapsuleCollider>();
         c->SetDirection(CapsuleCollider::X);
         return c;
       },
       {5, 0, 0}, {2, 0, 0}},
  };
  float x = 0;
  for (const ClosestCase& c : cases) {
    SceneObject& object = world.CreateObject(c.Name);
    // Shapes stand 20 m apart, the first at x = 20, so each sits away from the others and from the
    // world's origin. An answer given in local space instead of world space would fail.
    object.GetNode().SetPosition({x += 20, 0, 0});
    Collider* collider = c.Make(object);
    const Vec3 origin{x, 0, 0};
    // No Step has run since the node was moved and scaled, so the answer has to come from the
    // node's present transform.
    const Vec3 got = collider->ClosestPoint(origin + c.Query) - origin;
    EXPECT_NEAR(got.x, c.Expected.x, 1e-5f) << c.Name;
    EXPECT_NEAR(got.y, c.Expected.y, 1e-5f) << c.Name;
    EXPECT_NEAR(got.z, c.Expected.z, 1e-5f) << c.Name;
  }
}

TEST_F(ColliderTest, NodeScaleAppliesToTheSimulatedShape) {
  Ground();
  SceneObject& big = Ball("Big", {0, 3, 0});
  // The radius 0.5 doubles to 1, which is the height the centre rests at. The flat box is 0.2 high
  // after scaling and rests at 0.1.
  big.GetNode().SetLocalScale({2, 2, 2});
  SceneObject& flat = StaticBox("Flat", {5, 3, 0}, {1, 1, 1});
  flat.GetNode().SetLocalScale({1, 0.2f, 1});
  flat.AddComponent<RigidBody>();
  Step(80);
  EXPECT_NEAR(big.GetNode().Position().y, 1.0f, 0.02f);
  EXPECT_NEAR(flat.GetNode().Position().y, 0.1f, 0.02f);

  // Scaled at run time: the shape follows.
  big.GetNode().SetLocalScale({4, 4, 4});
  // The radius is now 2 while the ball lies on the ground, so the grown shape has to be pushed up
  // from y = 1 to y = 2.
  Step(60);
  EXPECT_NEAR(big.GetNode().Position().y, 2.0f, 0.03f);
}

TEST_F(ColliderTest, ResizingAtRunTimeRebuildsTheShape) {
  Ground();
  SceneObject& crate = StaticBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate.AddComponent<RigidBody>();
  Step(20);
  // The crate already rests at 0.5 when it grows to a height of 3. Its centre must rise to 1.5,
  // with the top of its bounds at 3.
  crate.GetComponent<BoxCollider>()->SetSize({1, 3, 1});
  Step(60);
  EXPECT_NEAR(crate.GetNode().Position().y, 1.5f, 0.03f);
  EXPECT_NEAR(crate.GetComponent<Collider>()->WorldBounds().Max.y, 3.0f, 0.05f);
}

TEST_F(ColliderTest, ShapesAddedToAMeshObjectWrapTheMeshUnlessGivenASize) {
  SceneObject& target = world.CreateObject("Target");
  // The mesh has to be there before the colliders are added, because they take their size from it
  // at that point. An edge of 2 gives a box of size 2 and a sphere of radius 1.
  target.AddComponent<MeshFilter>()->SharedMesh = CubeMesh(2, {0, 1, 0});
  auto* fitted = target.AddComponent<BoxCollider>();
  EXPECT_EQ(fitted->Size(), Vec3(2, 2, 2));
  EXPECT_EQ(fitted->Center(), Vec3(0, 1, 0));
  auto* sphere = target.AddComponent<SphereCollider>();
  EXPECT_EQ(sphere->Radius(), 1.0f);

  // Values set before the object wakes (as a scene file does) are kept.
  SceneObject& rider = world.CreateObject("Rider");
  // Kept inactive while it is set up, so that the size is given before the object wakes. Fitting
  // to the mesh on waking would replace it with (2, 2, 2).
  rider.SetActive(false);
  rider.AddComponent<MeshFilter>()->SharedMesh = CubeMesh(2);
  auto* given = rider.AddComponent<BoxCollider>();
  given->SetSize({1.03f, 0.53f, 2.55f});
  rider.SetActive(true);
  EXPECT_EQ(given->Size(), Vec3(1.03f, 0.53f, 2.55f));
  EXPECT_EQ(given->Center(), Vec3());
}

TEST_F(ColliderTest, CapsuleLyingAlongZRestsOnItsSide) {
  Ground();
  SceneObject& log = world.CreateObject("Log");
  log.GetNode().SetPosition({0, 2, 0});
  auto* capsule = log.AddComponent<CapsuleCollider>();
  capsule->SetDirection(CapsuleCollider::Z);
  capsule->SetRadius(0.3f);
  capsule->SetHeight(3);
  log.AddComponent<RigidBody>();
  Step(100);
  // Lying down, it rests at its radius of 0.3; standing up, it would rest near half its height,
  // 1.5.
  EXPECT_NEAR(log.GetNode().Position().y, 0.3f, 0.02f);

  LogCapture captured;
  // Valid directions are 0 to 2. A value outside them is refused with a warning and the earlier
  // direction stays.
  capsule->SetDirection(3);
  EXPECT_EQ(capsule->Direction(), CapsuleCollider::Z);
  EXPECT_TRUE(captured.Contains(LogLevel::Warning, "capsule direction must be 0, 1 or 2"));
}

TEST_F(ColliderTest, ExactMeshIsStaticGroundAndConvexMeshIsABody) {
  SceneObject& floor = world.CreateObject("Floor");
  floor.AddComponent<MeshFilter>()->SharedMesh = FloorMesh(20);
  // Gets no mesh of its own and uses the one in the MeshFilter. The hull below has no MeshFilter
  // and is given its mesh directly.
  floor.AddComponent<MeshCollider>();
  SceneObject& ball = Ball("Ball", {0, 2, 0});
  SceneObject& hull = world.CreateObject("Hull");
  hull.GetNode().SetPosition({4, 2, 0});
  auto* convex = hull.AddComponent<MeshCollider>();
  convex->SetSharedMesh(CubeMesh(1));
  convex->SetConvex(true);
  hull.AddComponent<RigidBody>();
  Record(ball, "ball");

  Step(80);

  EXPECT_NEAR(ball.GetNode().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(hull.GetNode().Position().y, 0.5f, 0.03f);  // the hull keeps a 1 cm skin
  EXPECT_EQ(Count("ball CollisionEnter Floor"), 1);
  // The query is straight above the hull, so the answer is its top face, half an edge above
  // wherever the body came to rest.
  EXPECT_NEAR(convex->ClosestPoint({4, 5, 0}).y, hull.GetNode().Position().y + 0.5f, 0.02f);
  EXPECT_NEAR(floor.GetComponent<Collider>()->ClosestPoint({3, 2, 1}).y, 0.0f, 1e-5f);
}

TEST_F(ColliderTest, MeshProblemsAreReportedAndHandledSafely) {
  LogCapture captured;
  SceneObject& empty = world.CreateObject("Empty");
  auto* none = empty.AddComponent<MeshCollider>();
  SceneObject& cut = world.CreateObject("Cut");
  cut.GetNode().SetPosition({0, 3, 0});
  cut.AddComponent<RigidBody>();
  auto* concave = cut.AddComponent<MeshCollider>();
  // Not marked convex, yet on an object with a body. It is simulated all the same, as its convex
  // hull, and the log says so.
  concave->SetSharedMesh(CubeMesh(1));
  Step(2);
  EXPECT_FALSE(none->IsInSimulation());
  EXPECT_TRUE(captured.Contains(LogLevel::Warning, "mesh collider has no mesh, not simulated: Empty"));
  EXPECT_TRUE(concave->IsInSimulation());
  EXPECT_TRUE(captured.Contains(LogLevel::Warning, "simulated as its convex hull: Cut"));

  // A mesh given later is picked up.
  none->SetSharedMesh(FloorMesh(4));
  // The collider that was left out for want of a mesh joins the simulation in the next step,
  // without being added again.
  Step(1);
  EXPECT_TRUE(none->IsInSimulation());
}

}  // namespace
}  // namespace crash::test
