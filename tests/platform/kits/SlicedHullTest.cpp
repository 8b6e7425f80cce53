// Cutting a scene object in two: the plane taken into the object's space (rotated, scaled,
// parented), the hull objects with their names, poses, materials and physics, and misses.

#include <gtest/gtest.h>

#include <memory>

#include "MeshChecks.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"
#include "platform/kits/SlicedHull.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace crash {
namespace {

// Cuts one posed, unevenly scaled box and checks the meshes and scene objects that come out. The
// fixture builds the box with two submeshes and two materials, and each colour later shows which
// slot a material landed in. Slice takes a plane in world space and gives a result that tests
// false when there is nothing to cut. Otherwise the result holds both half meshes, and
// CreateUpperHull and CreateLowerHull turn them into objects in the source's scene.
const Color kSkin{0.9f, 0.7f, 0.6f};
const Color kCloth{0.1f, 0.2f, 0.8f};

class SlicedHullTest : public ::testing::Test {
 protected:
  SlicedHullTest() {
    // Hulls get a body and a collider by default, and this service is what moves them when frames
    // run.
    world.AddService(std::make_unique<PhysicsWorld>(world), 0);
    Mesh body = MeshBuilder::Box({1, 2, 1});
    // Two submeshes, as a rider's skin and clothes would be.
    std::vector<std::uint32_t> all = body.Submeshes.front();
    // The first six indices, two triangles, become submesh 0 and the rest submesh 1. Both still
    // index the same positions, so together they close the box. The indices are read from a copy
    // because this assignment replaces the list they came from.
    body.Submeshes = {{all.begin(), all.begin() + 6}, {all.begin() + 6, all.end()}};
    target.AddComponent<MeshFilter>()->SharedMesh = std::make_shared<Mesh>(std::move(body));
    auto* renderer = target.AddComponent<MeshRenderer>();
    renderer->Materials = {Material{kSkin, 0.1f}, Material{kCloth, 0.3f}};
    target.SetTag("Target");
    target.GetNode().SetPosition({5, 1, 0});
    target.GetNode().SetEulerAngles({10, 30, 20});
    // Under uneven scale a plane's normal does not transform as a direction does, so a slice that
    // treated them alike would cut at the wrong tilt here.
    target.GetNode().SetLocalScale({2, 1, 0.5f});
  }

  /// Signed distances of a hull's vertices from the world plane, smallest and largest.
  static std::pair<float, float> WorldSpread(const SceneObject& hull, Vec3 point, Vec3 normal) {
    const Mesh& mesh = *hull.GetComponent<MeshFilter>()->SharedMesh;
    float lo = 1e9f, hi = -1e9f;
    for (Vec3 p : mesh.Positions) {
      // Normalizing makes d a length in world units: {0.4, 1, -0.2} is about 1.095 long, so raw
      // dot products would be almost 10% too large.
      const float d = Dot(hull.GetNode().TransformPoint(p) - point, normal.Normalized());
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    return {lo, hi};
  }

  World world;
  // Must stay below world, because members are initialized in declaration order and this one calls
  // into it.
  SceneObject& target = world.CreateObject("RiderCopy");
  const Material cross{{0.6f, 0, 0}, 0.5f};
};

TEST_F(SlicedHullTest, CutsAlongTheWorldPlaneWhateverTheObjectsPoseAndScale) {
  const Vec3 point{5, 1.2f, 0}, normal{0.4f, 1, -0.2f};
  auto hull = SlicedHull::Slice(target, point, normal);
  ASSERT_TRUE(hull);
  // The source uses submeshes 0 and 1, so the cut face comes next, at 2.
  EXPECT_EQ(hull->CapSubmesh(), 2u);
  EXPECT_EQ(test::ClosedMeshProblem(*hull->UpperMesh()), "");
  EXPECT_EQ(test::ClosedMeshProblem(*hull->LowerMesh()), "");

  SceneObject& upper = hull->CreateUpperHull(target, cross);
  SceneObject& lower = hull->CreateLowerHull(target, cross);
  auto [upperLo, upperHi] = WorldSpread(upper, point, normal);
  auto [lowerLo, lowerHi] = WorldSpread(lower, point, normal);
  EXPECT_NEAR(upperLo, 0, 1e-4f) << "the upper half reaches down to the plane and no further";
  // Guards against a sliver: a half lying flat in the plane would pass the check on its near side
  // alone.
  EXPECT_GT(upperHi, 0.1f);
  EXPECT_NEAR(lowerHi, 0, 1e-4f);
  EXPECT_LT(lowerLo, -0.1f);
}

TEST_F(SlicedHullTest, HullsAreNamedRootsWithTheSourcesPoseMaterialsAndABody) {
  auto hull = SlicedHull::Slice(target, {5, 1, 0}, {0, 1, 0});
  ASSERT_TRUE(hull);
  for (bool isUpper : {true, false}) {
    SceneObject& half = isUpper ? hull->CreateUpperHull(target, cross) : hull->CreateLowerHull(target, cross);
    EXPECT_EQ(half.Name(), isUpper ? "Upper_Hull" : "Lower_Hull");
    EXPECT_EQ(half.Parent(), nullptr);
    EXPECT_EQ(&half.GetScene(), &target.GetScene());
    EXPECT_EQ(world.Find(half.Name()), &half);
    EXPECT_EQ(half.GetNode().Position(), target.GetNode().Position());
    EXPECT_LT(Angle(half.GetNode().Rotation(), target.GetNode().Rotation()), 1e-3f);
    // The hull has no parent, so its own scale must carry the whole world scale of the source.
    EXPECT_EQ(half.GetNode().LossyScale(), target.GetNode().LossyScale());

    const auto* renderer = half.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->Materials.size(), 3u);
    EXPECT_EQ(renderer->Materials[0].BaseColor, kSkin);
    EXPECT_EQ(renderer->Materials[1].BaseColor, kCloth);
    EXPECT_EQ(renderer->Materials[2].BaseColor, cross.BaseColor);
    // Compares pointers: the object must share the very mesh the slice holds, not an equal copy.
    EXPECT_EQ(half.GetComponent<MeshFilter>()->SharedMesh, isUpper ? hull->UpperMesh() : hull->LowerMesh());

    const auto* collider = half.GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->Convex());
    ASSERT_NE(half.GetComponent<RigidBody>(), nullptr);
  }
  // The halves are live bodies: they fall.
  const float before = world.Find("Upper_Hull")->GetNode().Position().y;
  // Half a second of game time. Free fall at Earth's gravity covers about 1.2 m in that time, so
  // the 0.1 asked for leaves wide room.
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  EXPECT_LT(world.Find("Upper_Hull")->GetNode().Position().y, before - 0.1f);
}

TEST_F(SlicedHullTest, WithoutPhysicsTheHullGetsOnlyItsMeshAndRenderer) {
  auto hull = SlicedHull::Slice(target, {5, 1, 0}, {0, 1, 0});
  ASSERT_TRUE(hull);
  SceneObject& half = hull->CreateUpperHull(target, cross, HullPhysics::None);
  EXPECT_NE(half.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(half.GetComponent<RigidBody>(), nullptr);
  EXPECT_EQ(half.GetComponent<MeshCollider>(), nullptr);
}

TEST_F(SlicedHullTest, ASourceUnderAParentGivesHullsWhereTheSourceIsInTheWorld) {
  SceneObject& holder = world.CreateObject("Holder");
  holder.GetNode().SetPosition({-3, 2, 7});
  holder.GetNode().SetEulerAngles({0, 45, 0});
  target.SetParent(&holder, true);
  // The plane passes through the target's own world position, so it meets the box whatever pose
  // the new parent leaves it in.
  auto hull = SlicedHull::Slice(target, target.GetNode().Position(), {0, 1, 0});
  ASSERT_TRUE(hull);
  SceneObject& half = hull->CreateLowerHull(target, cross);
  const Vec3 expected = target.GetNode().Position();
  EXPECT_NEAR(Distance(half.GetNode().Position(), expected), 0, 1e-4f);
}

TEST_F(SlicedHullTest, APlaneThatMissesGivesNothing) {
  // The box's corners lie about 1.44 from its centre at y = 1, so no rotation could bring them up
  // to y = 10.
  EXPECT_FALSE(SlicedHull::Slice(target, {5, 10, 0}, {0, 1, 0}));
  EXPECT_EQ(world.Find("Upper_Hull"), nullptr);
}

TEST_F(SlicedHullTest, AnObjectWithoutAMeshGivesNothingAndSaysWhich) {
  // Has to exist before the call to Slice, so that the warning falls within its lifetime.
  LogCapture log;
  SceneObject& empty = world.CreateObject("Blade");
  EXPECT_FALSE(SlicedHull::Slice(empty, {}, {0, 1, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Blade\" has no mesh"));
}

}  // namespace
}  // namespace crash
