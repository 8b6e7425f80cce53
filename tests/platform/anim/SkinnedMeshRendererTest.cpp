/*
 * Skins a tiny two-bone model and checks where its vertices end up, then parses small JSON models
 * from strings to check the file reader. The fixture creates the bone objects first and the
 * renderer after them. Tests pose the bones, then call UpdateSkin or run a world frame, and
 * compare Drawn, read from the mesh in the MeshFilter, with Carried, worked out independently from
 * a single bone. The reader tests need no world: they look at the asset or at the list of errors
 * ParseSkinnedMesh fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/SkinnedMeshFile.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

// The tolerance applies to each axis separately, not to the distance.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Two bones standing on each other, one metre apart; a vertex on each and one shared half/half.
std::shared_ptr<const SkinnedMeshAsset> TwoBoneModel() {
  auto asset = std::make_shared<SkinnedMeshAsset>();
  asset->Name = "Stick";
  // Positions are relative to the parent, so Root stands at height 1 and Tip at 1 + 1 = 2.
  asset->Bones = Skeleton({{"Root", -1, {0, 1, 0}, Quat::Identity()}, {"Tip", 0, {0, 1, 0}, Quat::Euler(0, 0, 0)}});
  auto mesh = std::make_shared<Mesh>();
  mesh->Positions = {{0, 1.5f, 0}, {0.2f, 2.5f, 0}, {0.5f, 2, 0}};
  mesh->Normals = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
  // The tests rely on the defaults here: an untouched BoneWeights rides fully on bone 0. So tip
  // only changes its first bone index, and shared leaves its first influence on bone 0 and adds
  // bone 1.
  BoneWeights root, tip, shared;
  tip.Bone[0] = 1;
  shared.Bone[1] = 1;
  shared.Weight[0] = shared.Weight[1] = 0.5f;
  mesh->Skin = {root, tip, shared};
  mesh->Submeshes = {{0, 1, 2}};
  asset->BindMesh = mesh;
  return asset;
}

// Each test starts with the model in its bind pose and already skinned once. No MeshFilter is
// added here, as the renderer provides it.
class SkinnedMeshRendererTest : public ::testing::Test {
 protected:
  SkinnedMeshRendererTest() {
    // Away from the origin and turned, so that mixing up world space and model space changes the
    // results.
    model.GetNode().SetPosition({3, 0, -2});
    model.GetNode().SetRotation(Quat::Euler(0, 40, 0));
    // The bones must exist before SetMesh, which looks them up by name.
    bones = asset->Bones.CreateBoneObjects(world, model);
    renderer = body.AddComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(asset);
  }

  /// Where vertex `v` is drawn, in world space.
  Vec3 Drawn(std::size_t v) const {
    return body.GetNode().TransformPoint(body.GetComponent<MeshFilter>()->SharedMesh->Positions[v]);
  }
  /// Where a vertex riding only on `bone` goes: its bind offset from the bone, carried along.
  Vec3 Carried(std::size_t v, std::size_t bone) const {
    // Vertex 1 is bound at (0.2, 2.5, 0) and Tip at (0, 2, 0), so its offset in the bone's space
    // is (0.2, 0.5, 0). The bone object's current transform then places that offset in the world.
    const Vec3 local = asset->Bones.InverseBindMatrix(bone).TransformPoint(asset->BindMesh->Positions[v]);
    return bones[bone]->GetNode().TransformPoint(local);
  }

  // The order of these members matters: their initialisers run from top to bottom, and model and
  // body need the world, while the constructor needs all of them.
  std::shared_ptr<const SkinnedMeshAsset> asset = TwoBoneModel();
  World world;
  SceneObject& model = world.CreateObject("Model");
  SceneObject& body = world.CreateObject("Body", &model);
  std::vector<SceneObject*> bones;
  SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshRendererTest, BindPoseReproducesTheMeshWhereverTheModelStands) {
  const auto& skinned = body.GetComponent<MeshFilter>()->SharedMesh;
  ASSERT_TRUE(skinned);
  ASSERT_EQ(skinned->Positions.size(), 3u);
  for (std::size_t v = 0; v < 3; ++v) ExpectNear(skinned->Positions[v], asset->BindMesh->Positions[v]);
  // The skinned result carries no weights, since the bones have already been applied to it.
  EXPECT_TRUE(skinned->Skin.empty());
  EXPECT_EQ(skinned->Submeshes, asset->BindMesh->Submeshes);
}

TEST_F(SkinnedMeshRendererTest, VerticesFollowTheirBonesExactlyAndBlendBetweenThem) {
  // Both bones change, so Tip has to combine its own pose with the turn it inherits from Root.
  bones[0]->GetNode().SetLocalRotation(Quat::Euler(30, 0, 10));
  bones[1]->GetNode().SetLocalRotation(Quat::Euler(0, 0, 90));
  bones[1]->GetNode().SetLocalPosition({0, 1.2f, 0.3f});
  renderer->UpdateSkin();
  ExpectNear(Drawn(0), Carried(0, 0));
  ExpectNear(Drawn(1), Carried(1, 1));
  // The half/half vertex lies midway between the places that each bone alone would take it to.
  ExpectNear(Drawn(2), (Carried(2, 0) + Carried(2, 1)) * 0.5f);
  // Normals turn with their bone.
  const Vec3 normal = body.GetNode().TransformDirection(body.GetComponent<MeshFilter>()->SharedMesh->Normals[1]);
  // Tip has no rotation in the bind pose, so the bind normal (1, 0, 0) is also the normal in the
  // bone's own space.
  ExpectNear(normal, bones[1]->GetNode().TransformDirection({1, 0, 0}));
}

TEST_F(SkinnedMeshRendererTest, LateUpdateHandsTheFilterAFreshMeshOfThePose) {
  // Copying the shared pointer keeps the old mesh alive. Its address cannot be reused, so
  // comparing pointers below is meaningful.
  const auto before = body.GetComponent<MeshFilter>()->SharedMesh;
  bones[1]->GetNode().SetLocalRotation(Quat::Euler(0, 0, 45));
  // UpdateSkin is not called here: the frame itself has to bring the mesh up to date.
  world.Frame(0.02f);
  const auto after = body.GetComponent<MeshFilter>()->SharedMesh;
  EXPECT_NE(before.get(), after.get());
  // The earlier mesh keeps its old vertices, so whoever still holds it does not see it change.
  ExpectNear(before->Positions[1], asset->BindMesh->Positions[1]);
  ExpectNear(Drawn(1), Carried(1, 1));
}

TEST_F(SkinnedMeshRendererTest, BakedMeshMatchesWhatIsDrawnWhenPlacedAtTheRendererWithScaleOne) {
  // The scale must end up in the baked vertices. A skinned position of (0.5, 2, 0) is baked as (1,
  // 4, 0), and the copy below, which takes over position and rotation only, then matches.
  model.GetNode().SetLocalScale({2, 2, 2});
  bones[1]->GetNode().SetLocalRotation(Quat::Euler(0, 0, 60));
  renderer->UpdateSkin();
  const std::shared_ptr<Mesh> baked = renderer->BakeMesh();
  ASSERT_TRUE(baked);
  EXPECT_TRUE(baked->Skin.empty());
  EXPECT_EQ(baked->Submeshes, asset->BindMesh->Submeshes);
  SceneObject& copy = world.CreateObject("Target");
  copy.GetNode().SetPositionAndRotation(body.GetNode().Position(), body.GetNode().Rotation());
  for (std::size_t v = 0; v < 3; ++v) ExpectNear(copy.GetNode().TransformPoint(baked->Positions[v]), Drawn(v));
  // The baked copy is a snapshot: later poses leave it alone.
  const Vec3 kept = baked->Positions[1];
  bones[1]->GetNode().SetLocalRotation(Quat::Identity());
  renderer->UpdateSkin();
  EXPECT_EQ(baked->Positions[1], kept);
}

TEST_F(SkinnedMeshRendererTest, ADestroyedBoneLeavesItsVerticesAtTheBindPose) {
  bones[0]->GetNode().SetLocalRotation(Quat::Euler(0, 0, 30));
  world.Destroy(*bones[1]);
  // The frame completes the destruction, after which the renderer holds null in the bone's slot.
  world.Frame(0.02f);
  EXPECT_EQ(renderer->Bones()[1], nullptr);
  // Compared in the mesh's own space: the vertex returns to its bind position and is not dragged
  // along by Root, which is still turned.
  ExpectNear(body.GetComponent<MeshFilter>()->SharedMesh->Positions[1], asset->BindMesh->Positions[1]);
  ExpectNear(Drawn(0), Carried(0, 0));
}

TEST_F(SkinnedMeshRendererTest, BonesAreFoundByNameOrTakenAsGiven) {
  SceneObject& other = world.CreateObject("Other", &body);
  auto* byName = other.AddComponent<SkinnedMeshRenderer>();
  // This object sits below the body while the bones are beside it, so the renderer is told where
  // to search. That has to happen before SetMesh.
  byName->SetRootBone(bones[0]);
  byName->SetMesh(asset);
  EXPECT_EQ(byName->Bones(), bones);

  LogCapture log;
  auto* tooFew = world.CreateObject("Few", &model).AddComponent<SkinnedMeshRenderer>();
  // One bone for a model of two cannot be matched by index, so the list is dropped with an error
  // and the lookup by name takes over.
  tooFew->SetBones({bones[1]});
  tooFew->SetMesh(asset);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "1 bones given for model \"Stick\" of 2; looking them up by name instead"));
  EXPECT_EQ(tooFew->Bones(), bones);

  auto* swapped = world.CreateObject("Swapped", &model).AddComponent<SkinnedMeshRenderer>();
  swapped->SetBones({bones[1], bones[0]});
  swapped->SetMesh(asset);
  // A list of the right length is taken in the order given, without comparing names.
  EXPECT_EQ(swapped->Bones()[0], bones[1]);
}

TEST(SkinnedMeshFileTest, ReadsSkeletonWeightsAndMaterials) {
  std::vector<std::string> errors;
  // Each vertex takes eight numbers in "skin": four bone indices, then four weights. The second
  // vertex uses bones 0 and 1 with weights 1 and 3.
  const auto asset = ParseSkinnedMesh(R"({
    "bones": [{"name": "Root", "position": [0, 1, 0]}, {"name": "Tip", "parent": "Root", "position": [0, 1, 0], "rotation": [0, 0, 90]}],
    "materials": [{"name": "Skin", "color": [1, 0.5, 0]}],
    "positions": [0, 0, 0, 1, 0, 0, 0, 1, 0],
    "skin": [0, 0, 0, 0, 1, 0, 0, 0,  0, 1, 0, 0, 1, 3, 0, 0,  1, 0, 0, 0, 2, 0, 0, 0],
    "submeshes": [[0, 1, 2]]})",
                                      "Stick", "Models/Stick.mesh.json", errors);
  ASSERT_TRUE(asset) << (errors.empty() ? "" : errors.front());
  EXPECT_EQ(asset->Bones.BoneCount(), 2u);
  EXPECT_EQ(asset->Bones.Bones()[1].Parent, 0);
  // The heights add up, 1 + 1 = 2. Tip's own rotation turns what hangs below it but does not move
  // its origin.
  ExpectNear(asset->Bones.BindMatrix(1).GetTranslation(), {0, 2, 0});
  const BoneWeights& w = asset->BindMesh->Skin[1];
  EXPECT_FLOAT_EQ(w.Weight[0], 0.25f);  // weights are normalised: 1 and 3 of 4
  EXPECT_FLOAT_EQ(w.Weight[1], 0.75f);
  EXPECT_EQ(asset->Materials[0].BaseColor, (Color{1, 0.5f, 0}));
}

TEST(SkinnedMeshFileTest, ReportsEachProblemWithFileAndPlace) {
  // Valid fragments, each ending in a comma, so that a case can join them and spoil just the part
  // it is about.
  const std::string bones = R"("bones": [{"name": "Root"}], )";
  const std::string one = R"("positions": [0, 0, 0], "skin": [0, 0, 0, 0, 1, 0, 0, 0], )";
  // Problem is the text that must appear somewhere in the errors. The two huge positions fail at
  // different stages: 1e999 does not fit a double and is refused while parsing the JSON, whereas
  // -1e300 parses and is then found to be outside a float's range.
  const struct {
    std::string Text;
    const char* Problem;
  } cases[] = {
      {"[1, 2", "Models/Bad.mesh.json: not valid JSON"},
      {"{" + one + R"("submeshes": [[0, 0, 0]]})", "Models/Bad.mesh.json: missing \"bones\""},
      {R"({"bones": [{"name": "A", "parent": "B"}], )" + one + R"("submeshes": [[0, 0, 0]]})",
       "bones[0]: parent \"B\" is not a bone declared before it"},
      {"{" + bones + R"("positions": [0, 0], "skin": [], "submeshes": []})", "positions: needs three numbers per vector, has 2"},
      {"{" + bones + R"("positions": [0, 0, 0], "skin": [0, 0, 0, 0, 1, 0, 0], "submeshes": [[0, 0, 0]]})",
       "skin: needs 8 numbers per vertex"},
      {"{" + bones + R"("positions": [0, 0, 0], "skin": [3, 0, 0, 0, 1, 0, 0, 0], "submeshes": [[0, 0, 0]]})",
       "skin[0]: influence 0: needs a bone index below 1"},
      {"{" + bones + R"("positions": [0, 0, 0], "skin": [0, 0, 0, 0, 0, 0, 0, 0], "submeshes": [[0, 0, 0]]})",
       "skin[0]: the weights add up to nothing"},
      {"{" + bones + one + R"("submeshes": [[0, 0, 7]]})", "submeshes[0]: index 7 is not a vertex"},
      {"{" + bones + one + R"("submeshes": [[0, 0]]})", "submeshes[0]: expected a triangle list"},
      {"{" + bones + one + R"("submeshes": [[0, 0, 0]], "materials": []})", "materials: has 0 materials for 1 submeshes"},
      {"{" + bones + R"("positions": [0, 1e999, 0], "skin": [], "submeshes": []})", "Models/Bad.mesh.json: not valid JSON"},
      {"{" + bones + R"("positions": [0, -1e300, 0], "skin": [], "submeshes": []})",
       "positions[0]: expected numbers within a float's range"},
      {"{" + bones + R"("positions": [0, 0, 0], "skin": [0, 0, 0, 0, 1e40, 0, 0, 0], "submeshes": [[0, 0, 0]]})",
       "skin[0]: influence 0: needs a bone index below 1 and a weight of 0 or more"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseSkinnedMesh(c.Text, "Bad", "Models/Bad.mesh.json", errors)) << c.Text;
    bool found = false;
    // The wanted text may be in any entry, since a broken file can lead to more than one error.
    for (const std::string& e : errors) found = found || e.find(c.Problem) != std::string::npos;
    EXPECT_TRUE(found) << c.Text << "\n  wanted: " << c.Problem << "\n  got: " << (errors.empty() ? "(none)" : errors.front());
  }
}

}  // namespace
}  // namespace crash
