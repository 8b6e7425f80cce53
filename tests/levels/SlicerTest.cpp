// The blade's cut: the rider baked into a static copy and cut in two closed halves that fly
// apart, and what the blade does when there is nothing (left) to cut.

#include <gtest/gtest.h>

#include "levels/LevelWorld.h"
#include "levels/RiderModel.h"
#include "levels/Slicer.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Random.h"
#include "platform/framework/ReferencePool.h"
#include "platform/kits/MeshChecks.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace crash::test {
namespace {

// Places blades and a rider model in the world, announces a hit and checks the halves, the blood
// effect and what happens to the model. On a hit the blade has the rider baked into a static copy,
// cuts that copy in two and leaves the animated model hidden. The tests run a frame between
// building the scene and the hit, and seed the generator where the angle of the cut matters.
// Everything found by name or tag is looked up after the hit, since the cut creates it.
class SlicerTest : public LevelWorld {
 protected:
  /// A blade at `position` with its (inactive) blood effect.
  Slicer& MakeSlicer(Vec3 position) {
    // The blood effect starts inactive, so finding it active later shows that this blade made a
    // cut.
    SceneObject& blade = world().CreateObject("Slicer");
    blade.GetNode().SetPosition(position);
    SceneObject& blood = world().CreateObject("Blood", &blade);
    blood.SetActive(false);
    auto* slicer = blade.AddComponent<Slicer>();
    slicer->Blood = &blood;
    return *slicer;
  }

  // FireNow() calls the listeners before it returns, so the tests can look at the result of the
  // cut without running a frame.
  void Hit() { bus().FireNow(this, ReferencePool::Acquire<EventBulletAttack>()); }

  SceneObject* Find(const char* name) { return world().Find(name); }
};

TEST_F(SlicerTest, AHitCutsTheRiderIntoTwoClosedHalvesThatFlyApart) {
  Slicer& slicer = MakeSlicer({0, 1, 0});
  RiderModel rider = MakeRiderModel(world(), {0, 1, 0});
  ASSERT_NE(rider.Model, nullptr);
  Step();
  // The id is kept so that the check after five more frames can tell a hidden model from a
  // destroyed one.
  const ObjectId model = rider.Model->Id();
  // The blade draws its angle at random; a fixed seed makes the cut the same on every run.
  Random::InitState(5);
  Hit();

  SceneObject* upper = Find(Slicer::kUpperHullName);
  SceneObject* lower = Find(Slicer::kLowerHullName);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(upper->Tag(), "Upper");
  EXPECT_EQ(slicer.source, rider.Model) << "the rider found at the cut";
  EXPECT_TRUE(slicer.Blood->ActiveSelf());
  for (SceneObject* half : {upper, lower}) {
    SCOPED_TRACE(half->Name());
    const auto& mesh = half->GetComponent<MeshFilter>()->SharedMesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(ClosedMeshProblem(*mesh), "");
    EXPECT_GT(mesh->Volume(), 0);
    const auto& materials = half->GetComponent<MeshRenderer>()->Materials;
    // Each submesh needs its own material. The cut face is the last submesh, so its material is
    // the last in the list, and the ones before it come from the rider.
    ASSERT_EQ(materials.size(), mesh->Submeshes.size());
    EXPECT_EQ(materials.back().BaseColor, slicer.matCross.BaseColor) << "the cut face";
    EXPECT_NE(half->GetComponent<RigidBody>(), nullptr);
    ASSERT_NE(half->GetComponent<MeshCollider>(), nullptr);
    EXPECT_TRUE(half->GetComponent<MeshCollider>()->Convex());
  }
  EXPECT_EQ(upper->GetComponent<MeshRenderer>()->Materials.front().BaseColor,
            lower->GetComponent<MeshRenderer>()->Materials.front().BaseColor);

  // The cut follows the blade's plane: a turn about world Z only, by a whole degree.
  const Vec3 up = slicer.GetNode().Up();
  EXPECT_NEAR(up.z, 0, 1e-5);
  // A turn by angle a about Z takes up to (-sin a, cos a, 0), and this gets a back. For 30° up is
  // (-0.5, 0.87, 0), and atan2(0.5, 0.87) is 30° again.
  const float angle = std::atan2(-up.x, up.y) * kRad2Deg;
  EXPECT_NEAR(angle, std::round(angle), 1e-3);

  // The halves get time to move, and anything marked for destruction is gone before the lookups
  // below.
  Step(5);
  ASSERT_NE(world().FindObject(model), nullptr) << "kept for its vehicle's next ride";
  EXPECT_FALSE(rider.Model->ActiveSelf()) << "the animated model is hidden";
  EXPECT_EQ(world().FindWithTag("Target"), nullptr) << "the static copy was cut up";
  EXPECT_GT(upper->GetComponent<RigidBody>()->Velocity().x, 1) << "the upper half flies towards +X";
  EXPECT_LT(lower->GetComponent<RigidBody>()->Velocity().x, -1) << "the lower half towards -X";
}

TEST_F(SlicerTest, ALaterHitFindsNoRiderAndLeavesTheHalvesAlone) {
  MakeSlicer({0, 1, 0});
  MakeRiderModel(world(), {0, 1, 0});
  Step();
  Hit();
  Step();
  // The first hit left the model inactive, so this one finds no rider. The halves of the first cut
  // must not be taken for one.
  Hit();
  Step();
  int halves = 0;
  // The halves are root objects of the scene. Each match adds one, so a second cut would bring the
  // count to four.
  for (SceneObject* root : world().ActiveScene().Roots())
    halves += root->Name() == Slicer::kUpperHullName || root->Name() == Slicer::kLowerHullName;
  EXPECT_EQ(halves, 2);
}

TEST_F(SlicerTest, OfTwoBladesOnlyTheFirstToListenCuts) {
  Slicer& first = MakeSlicer({0, 1, 0});
  // Both blades hear the same hit. The one created first listens first and hides the model, so the
  // second finds nothing to cut and leaves its blood effect off.
  Slicer& second = MakeSlicer({0, 1, 0});
  MakeRiderModel(world(), {0, 1, 0});
  Step();
  Hit();
  EXPECT_NE(first.CutGO, nullptr);
  EXPECT_EQ(second.source, nullptr) << "the second blade found no rider";
  EXPECT_FALSE(second.Blood->ActiveSelf());
}

TEST_F(SlicerTest, TheBladeComesToTheRiderWhereverTheHitHappensAndSaysWhatItCut) {
  // The rider rides a course kilometres from the blade's place in the scene, at every angle.
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Slicer& slicer = MakeSlicer({0, 51, 0});
    RiderModel rider = MakeRiderModel(world(), {5000, 1, -300});
    ASSERT_NE(rider.Model, nullptr);
    Step();
    // Without this, the message from an earlier round would satisfy the check below.
    log.Clear();
    Random::InitState(seed);
    Hit();
    SceneObject* upper = Find(Slicer::kUpperHullName);
    SceneObject* lower = Find(Slicer::kLowerHullName);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // The model's mesh space is at y = 1 and the expected middle 0.3 m above it. The blade starts
    // some 5 km away, so it must have moved to the rider.
    EXPECT_LT(Distance(slicer.GetNode().Position(), {5000, 1.3f, -300}), 0.6f) << "at the rider's middle";
    EXPECT_TRUE(log.Contains("Slicer: cut Model into Upper_Hull and Lower_Hull"));
    // The halves are separate objects that neither the blade nor the rider owns. Left behind, they
    // would be found by name in the next round.
    world().Destroy(*upper);
    world().Destroy(*lower);
    world().Destroy(slicer.Object());
    world().Destroy(*rider.Root);
    Step();
  }
}

TEST_F(SlicerTest, ABakeMakesAStaticCopyWhereTheModelStandsAndHidesTheModel) {
  RiderModel rider = MakeRiderModel(world(), {2, 1, -3});
  ASSERT_NE(rider.Model, nullptr);
  // Turned before the bake, so that the check on the copy's direction means something: an unturned
  // copy would give a dot product of about 0.87.
  rider.Root->GetNode().SetEulerAngles({0, 30, 0});
  Step();
  const ObjectId model = rider.Model->Id();
  // The bake is started by message, and the call answers whether any component took it.
  ASSERT_TRUE(rider.Model->SendMessage(GenerateSaticMesh::kMessage));
  SceneObject* copy = world().FindWithTag("Target");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), nullptr);
  // The copy has no parent, so its own position and direction must equal those of the skeleton's
  // parent, the mesh space of the model.
  EXPECT_LT(Distance(copy->GetNode().Position(), {2, 1, -3}), 1e-4f);
  EXPECT_GT(Dot(copy->GetNode().Forward(), rider.Root->GetNode().Forward()), 0.9999f);
  const auto& mesh = copy->GetComponent<MeshFilter>()->SharedMesh;
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->Skin.empty());
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->Materials.size(), mesh->Submeshes.size());
  // With gravity off the copy does not start to fall before the blade cuts it.
  EXPECT_FALSE(copy->GetComponent<RigidBody>()->UseGravity());
  EXPECT_NE(copy->GetComponent<BoxCollider>(), nullptr);
  EXPECT_FALSE(rider.Model->ActiveSelf());
  // A requested destruction would take effect by the end of this frame, so the model still being
  // there shows it was only hidden.
  Step();
  EXPECT_NE(world().FindObject(model), nullptr) << "hidden, not destroyed";
}

TEST_F(SlicerTest, WithoutARiderTheBladeOnlyTurns) {
  Slicer& slicer = MakeSlicer({0, 1, 0});
  Step();
  Hit();
  // With no rider in the scene nothing is baked or cut, and the blood effect stays off although
  // the hit was heard.
  EXPECT_EQ(slicer.source, nullptr);
  EXPECT_EQ(slicer.CutGO, nullptr);
  EXPECT_FALSE(slicer.Blood->ActiveSelf());
}

}  // namespace
}  // namespace crash::test
