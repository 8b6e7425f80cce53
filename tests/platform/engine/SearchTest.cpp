/*
 * Checks how a World finds objects and components, by name, path, tag, type or name prefix, and
 * what drops out after deactivation, destruction or a scene unload. Each search treats inactive
 * objects by its own rule, which the tests pin by mixing active and inactive matches. Some
 * removals are checked after a Frame call, which gives them the chance to finish. Layer lookup and
 * the seeded random generator are tested separately at the end.
 */
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

struct Marker : Component {};
struct SpecialMarker : Marker {};

class SearchTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(SearchTest, FindByNamePathAndTagSeesActiveObjectsOnly) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& hidden = world.CreateObject("Hidden", &root);
  SceneObject& cam = world.CreateObject("CamMain", &root);
  cam.SetTag("MainCamera");
  hidden.SetTag("MainCamera");
  hidden.SetActive(false);
  EXPECT_EQ(world.Find("CamMain"), &cam);
  EXPECT_EQ(world.Find("Root/CamMain"), &cam);
  EXPECT_EQ(world.Find("Hidden"), nullptr);
  EXPECT_EQ(world.Find("Root/Hidden"), nullptr);
  EXPECT_EQ(root.FindChild("Hidden"), &hidden);  // a child lookup sees inactive children
  EXPECT_EQ(world.FindObjectsWithTag("MainCamera"), std::vector<SceneObject*>{&cam});
  // No frame runs before the next search, so a destroyed object must vanish from lookups at once.
  world.Destroy(cam);
  EXPECT_EQ(world.Find("CamMain"), nullptr);
}

TEST_F(SearchTest, ExactTypeSearchKeepsCreationOrderAndForgetsWhatIsGone) {
  SceneObject& root = world.CreateObject("Root");
  SceneObject& later = world.CreateObject("Later");
  Marker* first = root.AddComponent<Marker>();
  later.AddComponent<SpecialMarker>();  // a derived type is not the exact type
  Marker* inactive = world.CreateObject("Inactive", &root).AddComponent<Marker>();
  inactive->Object().SetActive(false);
  Marker* removed = later.AddComponent<Marker>();
  Marker* last = later.AddComponent<Marker>();
  auto found = [&] {
    std::vector<const Marker*> out;
    world.ForEachOfExactType<Marker>([&](const Marker& m) { out.push_back(&m); });
    return out;
  };
  // Unlike Find, this search reports components on inactive objects too, and one object may hold
  // several of the same type.
  EXPECT_EQ(found(), (std::vector<const Marker*>{first, inactive, removed, last}));
  world.Destroy(*removed);
  // Takes the child object down as well, so both `first` and `inactive` disappear and `last` alone
  // remains.
  world.Destroy(root);
  world.Frame(0.0f);
  EXPECT_EQ(found(), (std::vector<const Marker*>{last}));
}

TEST_F(SearchTest, NamePrefixSearchIsBreadthFirstAndCaseSensitive) {
  SceneObject& level = world.CreateObject("Level");
  SceneObject& group = world.CreateObject("Group", &level);
  SceneObject& deep = world.CreateObject("dilei (3)", &group);
  SceneObject& top = world.CreateObject("dilei", &level);
  world.CreateObject("Dilei", &level);
  world.CreateObject("mine_dilei", &level);
  world.CreateObject("dile", &level);
  SceneObject& a = world.CreateObject("dileiA", &level);
  a.SetActive(false);
  const auto found = World::FindAllWithNamePrefix(level, "dilei");
  // Matches directly under Level come first, the inactive one included, and the deeper one follows
  // although its parent is the first child. The others fail on case, on a match that is not at the
  // start, and on a name that is too short.
  EXPECT_EQ(found, (std::vector<SceneObject*>{&top, &a, &deep}));
}

TEST_F(SearchTest, FindObjectOfTypeAcrossScenes) {
  Scene& game = world.CreateScene("Game", 4);
  SceneObject& o = world.CreateObjectInScene("Thing", game);
  Marker* m = o.AddComponent<Marker>();
  EXPECT_EQ(world.FindObjectOfType<Marker>(), m);
  o.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), m);
}

TEST_F(SearchTest, UnloadingASceneKeepsPersistentObjects) {
  Scene& game = world.CreateScene("Game", 4);
  // New objects go into the active scene, so this must precede the CreateObject calls; otherwise
  // unloading Game would not touch them.
  world.SetActiveScene(game);
  SceneObject& keeper = world.CreateObject("Singleton");
  keeper.MarkPersistent();
  world.CreateObject("Level");
  world.UnloadScene(game);
  world.Frame(0);
  EXPECT_EQ(world.FindScene("Game"), nullptr);
  EXPECT_EQ(world.Find("Level"), nullptr);
  EXPECT_EQ(world.Find("Singleton"), &keeper);
}

TEST(LayersTest, NamedAndNumberedLayers) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_GE(Layers::NameToLayer("Targetable Object"), 8);
  EXPECT_GE(Layers::NameToLayer("Limb"), 8);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  // Each layer is one bit: layers 0 and 5 give 1 + 32 = 33.
  EXPECT_EQ(Layers::GetMask({"Default", "UI"}), (1u << 0) | (1u << 5));
  World world;
  SceneObject& o = world.CreateObject("Thirteen");
  o.SetLayer(13);
  EXPECT_EQ(o.Layer(), 13);
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
  Random::InitState(7);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0.0f, 1.0f));
  // The generator's state is shared by all callers, so the repeat must start from the same seed
  // with no other draws in between.
  Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0.0f, 1.0f), first[i]);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is excluded for integers, so 2 must not appear. An empty range, as in
    // Range(5, 5) below, returns its lower bound.
    const int v = Random::Range(0, 2);
    ASSERT_TRUE(v == 0 || v == 1);
    sawLow |= v == 0;
    sawHigh |= v == 1;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace crash
