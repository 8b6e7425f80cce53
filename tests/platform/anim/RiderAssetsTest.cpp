/*
 * Loads the rider's model, clips, controller and template from the asset directory and checks that
 * they fit each other: the mesh is closed and of human height, clips and template use the model's
 * bone names, and the controller reaches the expected states. The fixture registers an
 * AnimationAssets service in a World. SpawnRider builds a posed rider on demand and fills in
 * model, renderer and animator, which are empty until then, so a test that uses them must call it
 * first. Animation time passes only through Animator::Advance. Several tests end by requiring that
 * nothing was logged on the way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

// The directory is compiled in through a macro, so the tests do not depend on the working
// directory.
const std::filesystem::path kAssets = CRASHLINE_ASSETS_DIR;

// Each directed edge once and its reverse once: a closed, consistently wound surface.
bool IsClosed(const Mesh& mesh) {
  // Keys are ordered vertex index pairs. Triangle 0, 1, 2 adds (0,1), (1,2) and (2,0), and the
  // neighbour across the first edge must add (1,0). Vertices that share a position but not an
  // index count as different, so a split seam reads as open.
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
  const std::vector<std::uint32_t> indices = mesh.AllIndices();
  // Writing t + 2 < size() instead of subtracting from size() keeps the unsigned arithmetic from
  // wrapping on an empty list.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) ++edges[{indices[t + k], indices[t + (k + 1) % 3]}];
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    // A count above one means two triangles run along the edge in the same direction, from a
    // flipped face or a third face on the edge. A missing reverse means a border.
    if (count != 1 || reverse == edges.end() || reverse->second != 1) return false;
  }
  // Without this a mesh with no triangles would pass as closed.
  return !edges.empty();
}

class RiderAssetsTest : public ::testing::Test {
 protected:
  // The world owns the service and the fixture keeps only a reference. Members are initialised in
  // declaration order, so world has to stay declared above assets.
  RiderAssetsTest() : assets(world.AddService(std::make_unique<AnimationAssets>(kAssets), 0)) {}

  /// A rider built the way the template builds it: a root with the animator, the skinned body
  /// at its identity, the bones below the root.
  SceneObject& SpawnRider() {
    SceneObject& rider = world.CreateObject("Rider");
    SceneObject& body = world.CreateObject("Body", &rider);
    model = assets.SkinnedMesh("Rider");
    // The bone objects are created before SetMesh, so that the renderer can find them by name when
    // it receives the model.
    model->Bones.CreateBoneObjects(world, rider);
    renderer = body.AddComponent<SkinnedMeshRenderer>();
    renderer->SetMesh(model);
    animator = rider.AddComponent<Animator>();
    animator->SetController(assets.Controller("Rider"));
    return rider;
  }

  // Declared first, so it is already capturing while the world and the asset service are
  // constructed, and it is destroyed last.
  LogCapture log;
  World world;
  AnimationAssets& assets;
  std::shared_ptr<const SkinnedMeshAsset> model;
  SkinnedMeshRenderer* renderer = nullptr;
  Animator* animator = nullptr;
};

TEST_F(RiderAssetsTest, TheRiderModelIsAClosedLowPolyBodyOnAHumanSkeleton) {
  const auto rider = assets.SkinnedMesh("Rider");
  ASSERT_TRUE(rider);
  const Mesh& mesh = *rider->BindMesh;
  EXPECT_GE(mesh.TriangleCount(), 1000u);
  EXPECT_LE(mesh.TriangleCount(), 3000u);
  EXPECT_TRUE(IsClosed(mesh));
  EXPECT_GT(mesh.Volume(), 0.03);  // outward faces; a person holds some 60 litres, the shells overlap
  // Materials are matched to submeshes by count, one for each.
  EXPECT_EQ(rider->Materials.size(), mesh.Submeshes.size());
  // IndexOf gives -1 for an unknown name, so zero or more means the bone exists.
  for (const char* bone : {"Pelvis", "Spine", "Chest", "Neck", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand",
                           "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
                           "RightUpperLeg", "RightLowerLeg", "RightFoot"})
    EXPECT_GE(rider->Bones.IndexOf(bone), 0) << bone;
  const Bounds b = mesh.ComputeBounds();
  // Accepts a height from 1.7 to 1.9 in the bind pose.
  EXPECT_NEAR(b.Size().y, 1.8f, 0.1f);
  // googletest evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}

TEST_F(RiderAssetsTest, EveryRiderClipAnimatesOnlyBonesOfTheSkeleton) {
  const auto rider = assets.SkinnedMesh("Rider");
  const auto controller = assets.Controller("Rider");
  ASSERT_TRUE(rider && controller);
  EXPECT_GE(controller->Clips().size(), 9u);
  // Curves name their bone by string, so a renamed bone would break the link without a compile
  // error. This check catches it.
  for (const AnimationClip* clip : controller->Clips())
    for (const BoneCurve& curve : clip->Curves) EXPECT_GE(rider->Bones.IndexOf(curve.Bone), 0) << clip->Name << ": " << curve.Bone;
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}

TEST_F(RiderAssetsTest, EveryAnimationFileOfTheGameLoads) {
  int files = 0;
  // The iterator does not descend into subdirectories, and it throws if the directory is absent,
  // which fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(kAssets / "GameMain" / "Animations")) {
    const std::string file = entry.path().filename().string();
    // Strips a suffix, or returns an empty string if the name does not end in it. "Foo.clip.json"
    // is 13 characters and the suffix 10, which leaves "Foo". A file named just ".clip.json" also
    // gives an empty string, because the size comparison is strict, and so ends up in the failure
    // branch.
    const auto stem = [&](const std::string& suffix) {
      const bool match = file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
      return match ? file.substr(0, file.size() - suffix.size()) : std::string{};
    };
    // The assertion macros expand to a complete if/else, so the else below still belongs to this
    // if.
    if (const std::string clip = stem(".clip.json"); !clip.empty()) EXPECT_TRUE(assets.Clip(clip)) << file;
    else if (const std::string controller = stem(".controller.json"); !controller.empty()) EXPECT_TRUE(assets.Controller(controller)) << file;
    else ADD_FAILURE() << file << " is neither a clip nor a controller";
    ++files;
  }
  // Keeps an empty directory from passing without a single file checked.
  EXPECT_GT(files, 0);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}

TEST_F(RiderAssetsTest, TheControllerHasTheStatesAndParametersGameplayDrives) {
  const auto controller = assets.Controller("Rider");
  ASSERT_TRUE(controller);
  const struct {
    const char* Name;
    AnimatorParameterType Type;
  } parameters[] = {{"IsDead", AnimatorParameterType::Bool},       {"Speed", AnimatorParameterType::Float},
                    {"bunnyHop", AnimatorParameterType::Trigger},  {"manual", AnimatorParameterType::Trigger},
                    {"backflip360", AnimatorParameterType::Trigger}, {"rightflip180", AnimatorParameterType::Trigger}};
  for (const auto& p : parameters) {
    const int index = controller->FindParameter(p.Name);
    // This has to be an ASSERT, because the index is used to address Parameters on the next line.
    ASSERT_GE(index, 0) << p.Name;
    EXPECT_EQ(controller->Parameters[index].Type, p.Type) << p.Name;
  }
  const AnimatorLayer& base = controller->Layers.front();
  EXPECT_EQ(base.States[base.DefaultState].Name, "Ride a Bike");
  for (const char* state : {"Idle", "bunnyHop", "manual", "backflip360", "rightflip180", "Death"})
    EXPECT_GE(base.FindState(state), 0) << state;
}

TEST_F(RiderAssetsTest, StuntsPlayOnceAndTheDeathPoseTakesOver) {
  SpawnRider();
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Ride a Bike"));
  for (const char* stunt : {"bunnyHop", "manual", "backflip360", "rightflip180"}) {
    animator->SetTrigger(stunt);
    // One short step is enough for the trigger to be taken up and the stunt state to be entered.
    animator->Advance(0.02f);
    EXPECT_TRUE(animator->IsInState(stunt)) << stunt;
    // A stunt plays to its end even while the pedalling is frozen.
    animator->Speed = 0;
    // 120 steps of 0.02 s make 2.4 s, by which time the stunt must be over and the rider back in
    // the riding state.
    for (int i = 0; i < 120; ++i) animator->Advance(0.02f);
    EXPECT_TRUE(animator->IsInState("Ride a Bike")) << stunt;
    animator->Speed = 1;
  }
  // This is the controller's "Speed" parameter, which selects between riding and idling. It is
  // separate from the animator's own Speed member, changed in the loop above, which scales
  // playback.
  animator->SetFloat("Speed", 0);
  animator->Advance(0.02f);
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetBool("IsDead", true);
  animator->Advance(0.02f);
  EXPECT_TRUE(animator->IsInState("Death"));
  // Death must be final: a stunt trigger set afterwards may not lead out of it during the next 1.2
  // s.
  animator->SetTrigger("bunnyHop");
  for (int i = 0; i < 60; ++i) animator->Advance(0.02f);
  EXPECT_TRUE(animator->IsInState("Death"));
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}

TEST_F(RiderAssetsTest, HandsStayOnTheGripsWhilePedalling) {
  // The mounting points the riding clip is posed against (docs/animation.md).
  const Vec3 grips[] = {{-0.25f, 0.22f, 0.70f}, {0.25f, 0.22f, 0.70f}};
  SceneObject& rider = SpawnRider();
  SceneObject* hands[] = {rider.FindDescendant("LeftHand"), rider.FindDescendant("RightHand")};
  // Step 0 is checked before any Advance, so the hands must be in place as soon as the rider is
  // spawned. The remaining steps sample the cycle every 0.1 s up to 2.3 s.
  for (int step = 0; step < 24; ++step) {
    for (int side = 0; side < 2; ++side) {
      // The gripping point lies 0.07 below the hand bone's origin along the bone's own y axis. The
      // rider is never moved, so world positions can be compared with the grips directly.
      const Vec3 grip = hands[side]->GetNode().TransformPoint({0, -0.07f, 0});
      EXPECT_LT(Distance(grip, grips[side]), 0.015f) << "step " << step << " side " << side;
    }
    animator->Advance(0.1f);
  }
}

TEST_F(RiderAssetsTest, PosedBakesStayClosedAndKeepTheirVolume) {
  SpawnRider();
  const double bindVolume = model->BindMesh->Volume();
  const struct {
    const char* State;
    float Time;
  } poses[] = {{"Ride a Bike", 0},  {"Ride a Bike", 0.3f}, {"Ride a Bike", 0.7f}, {"Idle", 0.5f},
               {"bunnyHop", 0.4f},  {"manual", 0.5f},      {"backflip360", 0.5f}, {"rightflip180", 0.5f},
               {"Death", 1}};
  for (const auto& p : poses) {
    animator->Play(p.State, 0, p.Time);
    // The lean is varied along with the time to cover both directions: time 0 gives -0.5, 0.7
    // gives 0.2 and 1 gives 0.5.
    animator->SetFloat("Lean", p.Time - 0.5f);
    // A step of zero applies the chosen state and parameter to the bones without moving time on.
    animator->Advance(0);
    const std::shared_ptr<Mesh> baked = renderer->BakeMesh();
    ASSERT_TRUE(baked);
    EXPECT_TRUE(IsClosed(*baked)) << p.State;
    // A ratio makes the tolerance relative: 5 percent of the bind volume. Badly weighted joints
    // would collapse or swell beyond it.
    EXPECT_NEAR(baked->Volume() / bindVolume, 1.0, 0.05) << p.State << " at " << p.Time;
  }
}

// The template builds the same bone tree the model is weighted to.
TEST_F(RiderAssetsTest, TheTemplateCarriesTheSkeletonAsChildObjects) {
  const auto rider = assets.SkinnedMesh("Rider");
  ASSERT_TRUE(rider);
  std::ifstream in(kAssets / "GameMain" / "Entities" / "Rider.tmpl");
  ASSERT_TRUE(in);
  const nlohmann::json root = nlohmann::json::parse(in);
  EXPECT_EQ(root["tag"], "Person");
  std::map<std::string, std::pair<std::string, Vec3>> found;  // bone -> parent, position
  std::set<std::string> components;
  // A std::function, because the lambda has to call itself for the children.
  std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& o, const std::string& parent) {
    const std::string name = o["name"];
    for (const auto& c : o.value("components", nlohmann::json::array())) components.insert(c["type"].get<std::string>());
    // Objects that are not bones are not recorded, but their children are still visited with that
    // object's name as parent.
    if (rider->Bones.IndexOf(name) >= 0) {
      const auto p = o["node"]["position"];
      found[name] = {parent, {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}};
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) visit(child, name);
  };
  visit(root, "");
  EXPECT_TRUE(components.count("Animator") && components.count("SkinnedMeshRenderer"));
  // Only bone names are entered in the map, so equal counts mean that each bone was found and the
  // lookups below do not insert blanks.
  ASSERT_EQ(found.size(), rider->Bones.BoneCount());
  for (const SkeletonBone& bone : rider->Bones.Bones()) {
    const auto& [parent, position] = found[bone.Name];
    // A bone without a parent in the skeleton has to hang directly below the template's "Rider"
    // object.
    EXPECT_EQ(parent, bone.Parent < 0 ? "Rider" : rider->Bones.Bones()[bone.Parent].Name) << bone.Name;
    EXPECT_LT(Distance(position, bone.Position), 1e-4f) << bone.Name;
  }
}

TEST_F(RiderAssetsTest, AMissingOrForbiddenAssetIsReportedOnceAndGivesNothing) {
  EXPECT_FALSE(assets.Clip("NoSuchClip"));
  // Asked twice on purpose: the second failure must not add a second log entry.
  EXPECT_FALSE(assets.Clip("NoSuchClip"));
  EXPECT_EQ(log.Count("Animations/NoSuchClip.clip.json: file not found"), 1);
  std::string problem;
  // A name that climbs out of the animation directory is refused as a name, whether or not a file
  // exists there.
  EXPECT_FALSE(assets.Controller("../Models/Rider", &problem));
  EXPECT_NE(problem.find("is not an asset name"), std::string::npos) << problem;
}

}  // namespace
}  // namespace crash
