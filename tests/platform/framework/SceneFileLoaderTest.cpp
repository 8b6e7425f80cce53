/*
 * Runs JSON scene and template files through the loader and compares the resulting object tree
 * with what the text says. Each test writes its files into a temporary GameMain folder, loads them
 * into a World, then reads back poses, tags, layers and the fields of a Probe component. The probe
 * copies its fields when Awake runs, which lets a test tell values set before waking from values
 * set later. The second half feeds in faulty files and expects exact messages, in the result and
 * in the log, with no object left in the world.
 */
#include "platform/framework/SceneFileLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/SceneFileBuilder.h"
#include "support/TempDirectory.h"

namespace crash {
namespace {

// The order must match the name list given to the registry, since a file may write either a name
// or an index: "Crash" and 1 mean the same value, and 2 gives Fly.
enum class ProbeMode { Ride, Crash, Fly };

/// One field of every kind a file can set.
struct ProbeFields {
  bool Flag = false;
  int Count = 0;
  float Power = 0;
  std::string Label;
  Vec2 Size;
  Vec3 Offset;
  Color Tint;
  std::vector<float> Weights;
  std::vector<std::string> Words;
  std::vector<Vec3> Points;
  // Files write references as paths. The loader turns them into pointers before Awake, and a null
  // in a list stays as a nullptr element so that later elements keep their positions.
  SceneObject* Target = nullptr;
  std::vector<SceneObject*> Targets;
  ProbeMode Mode = ProbeMode::Ride;
  float Half = 0;  // set through a property: half of the file's "double"
};

/// Remembers what its fields held when Awake ran, and what its target looked like then.
class Probe : public Component, public ProbeFields {
 public:
  // Shared by all probes, so it outlives a single test. SetUp puts it back to zero; without that,
  // a test expecting no Awake would see the counts of earlier tests.
  static inline int s_Awakes = 0;

  // The cast copies just the ProbeFields part, which is why the fields sit in a base class of
  // their own. The target's label is read here too, because reading it after the load could not
  // show whether the target was already filled in at this moment.
  void Awake() override {
    ++s_Awakes;
    AtAwake = static_cast<const ProbeFields&>(*this);
    if (Target)
      if (const Probe* other = Target->GetComponent<Probe>()) TargetLabelAtAwake = other->Label;
  }
  // Counted apart from Awake, since a component that is switched off still wakes but must not be
  // enabled.
  void OnEnable() override { ++Enables; }

  // Empty until Awake has run, so has_value() must be checked before the snapshot is read.
  std::optional<ProbeFields> AtAwake;
  // Stays empty when there is no target or the target carries no Probe.
  std::string TargetLabelAtAwake;
  int Enables = 0;
};

// The order of these calls is part of what the tests expect: the "unknown field" message lists the
// names in this order, and problems within one component are reported in it. A new field here also
// needs adding to that message in kBadFiles.
void RegisterProbe() {
  ComponentRegistry::Instance()
      .Register<Probe>("Probe")
      .Field<bool>("flag", &Probe::Flag)
      .Field<int>("count", &Probe::Count)
      .Field<float>("power", &Probe::Power)
      .Field<std::string>("label", &Probe::Label)
      .Field<Vec2>("size", &Probe::Size)
      .Field<Vec3>("offset", &Probe::Offset)
      .Field<Color>("tint", &Probe::Tint)
      .Field<std::vector<float>>("weights", &Probe::Weights)
      .Field<std::vector<std::string>>("words", &Probe::Words)
      .Field<std::vector<Vec3>>("points", &Probe::Points)
      .Field<SceneObject*>("target", &Probe::Target)
      .Field<std::vector<SceneObject*>>("targets", &Probe::Targets)
      .Enum<ProbeMode>("mode", &Probe::Mode, {"Ride", "Crash", "Fly"})
      .Property<float>("double", [](Probe& p, const float& v) { p.Half = v / 2; });
}

// Compares with a tolerance, because rotated directions come from trigonometry and rarely hit 0 or
// 1 exactly.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class SceneFileLoaderTest : public ::testing::Test {
 protected:
  // The registry is a process-wide instance, so the type is registered before each test rather
  // than relying on another test having done it.
  void SetUp() override {
    RegisterProbe();
    Probe::s_Awakes = 0;
  }

  /// Writes `text` to `name` below the GameMain folder.
  void Write(const std::string& name, const std::string& text) {
    // "Entities/Mine.tmpl" ends up at GameMain/Entities/Mine.tmpl below the temporary folder,
    // which is the root the loader was given.
    const std::filesystem::path file = m_Assets.Path() / "GameMain" / name;
    // An ofstream does not create missing folders; without this the write would fail silently and
    // the loader would report a missing file.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file.
    std::ofstream(file) << text;
  }

  Scene& GameScene() { return m_World.CreateScene("Game"); }

  // Must stay above m_Loader: members are built in declaration order, and the loader's initializer
  // reads this path. They are destroyed in reverse, so the folder outlives the loader and the
  // world.
  TempDirectory m_Assets;
  SceneFileLoader m_Loader{m_Assets.Path()};
  World m_World;
  LogCapture m_Log;
};

// References in a template start below its root, so the child is "Spark" and not "Mine/Spark",
// while "." is the root itself.
constexpr const char* kMineTemplate = R"({
  "name": "Mine", "tag": "Hazard",
  "components": [{"type": "Probe", "label": "mine", "power": 30, "target": "Spark", "targets": ["."]}],
  "children": [{"name": "Spark", "node": {"position": [0, 1, 0]}}]
})";

// The raw string needs the delimiter j because names such as "Mine (1)" contain a closing
// parenthesis followed by a quote, which would end a plain raw string early. References in a scene
// are full paths from a root object, and several point at objects declared further down.
constexpr const char* kCourseScene = R"j({"objects": [
  {"name": "LevelRoot", "children": [
    {"name": "Level1", "tag": "Ground", "layer": 13, "node": {"position": [1, 2, 3], "scale": [2, 2, 2]},
     "components": [{"type": "Probe", "flag": true, "count": 7, "power": 2.5, "label": "level",
                     "size": [4, 5], "offset": [1, 0, -1], "tint": [1, 0.5, 0.25, 0.75],
                     "weights": [0.5, 1.5], "words": ["a", "b"], "points": [[0, 0, 0], [1, 2, 3]],
                     "target": "LevelRoot/Level1/End", "targets": ["LevelRoot/Level1/Start", null, "Props"],
                     "mode": "Crash", "double": 8}],
     "children": [
       {"name": "Start", "node": {"position": [1, 0, 0], "rotation": [90, 90, 0]}},
       {"name": "Turn", "node": {"rotation": [90, 0, 90]}},
       {"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "hidden"}]},
       {"template": "Entities/Mine.tmpl", "name": "Mine (1)", "node": {"position": [10, 0, 0]}},
       {"template": "Entities/Mine.tmpl", "name": "Mine (2)", "active": false, "layer": "Water"},
       {"name": "End", "layer": "Limb",
        "components": [{"type": "Probe", "label": "end", "tint": "#ff8000", "mode": 2, "enabled": false}]}
     ]}
  ]},
  {"name": "Props", "tag": "Target", "layer": "UI"}
]})j";

// Covers the shape of the tree and the settings of the objects themselves; the component fields of
// the same scene are checked in the tests after it.
TEST_F(SceneFileLoaderTest, BuildsTheTreeWithPosesTagsLayersAndActiveFlags) {
  Write("Entities/Mine.tmpl", kMineTemplate);
  Write("Scenes/Course.scene", kCourseScene);
  Scene& scene = GameScene();
  const SceneFileResult result = m_Loader.LoadScene("Scenes/Course.scene", m_World, scene);
  // The result converts to true when the load succeeded. Stopping here prints the loader's
  // messages instead of failing on the lookups below.
  ASSERT_TRUE(result) << ::testing::PrintToString(result.Errors);

  ASSERT_EQ(scene.Roots().size(), 2u);
  // The result lists the new roots in the same order as the scene does, which is the order of the
  // "objects" array.
  EXPECT_EQ(result.Roots, scene.Roots());
  SceneObject& root = *scene.Roots()[0];
  EXPECT_EQ(root.Name(), "LevelRoot");
  SceneObject* level = root.FindChild("Level1");
  ASSERT_NE(level, nullptr);
  std::vector<std::string> childNames;
  for (SceneObject* c : level->Children()) childNames.push_back(c->Name());
  // Template instances take their place among plain children in file order, under the name given
  // where they are included.
  EXPECT_EQ(childNames, (std::vector<std::string>{"Start", "Turn", "Hidden", "Mine (1)", "Mine (2)", "End"}));

  EXPECT_EQ(level->Tag(), "Ground");
  // A layer can be given as a number, as here, or as a name, as with "UI" and "Limb" below.
  EXPECT_EQ(level->Layer(), 13);
  // LevelRoot sets neither tag nor layer, so these are the defaults.
  EXPECT_EQ(root.Tag(), "Untagged");
  EXPECT_EQ(root.Layer(), 0);
  EXPECT_EQ(scene.Roots()[1]->Tag(), "Target");
  EXPECT_EQ(scene.Roots()[1]->Layer(), Layers::NameToLayer("UI"));
  EXPECT_EQ(level->FindChild("End")->Layer(), Layers::NameToLayer("Limb"));

  // Local poses compose with the parent's: Start sits 1 m along a parent scaled by 2.
  SceneObject* start = level->FindChild("Start");
  // The parent is at (1, 2, 3) with scale 2, and the local offset is (1, 0, 0): 1 + 2 * 1 = 3 on
  // x, with y and z unchanged.
  ExpectNear(start->GetNode().Position(), {3, 2, 3});
  ExpectNear(start->GetNode().LossyScale(), {2, 2, 2});
  // Euler degrees turn about Z, then X, then Y: (90, 90, 0) tips forward down, and (90, 0, 90)
  // turns right to forward. Applying the axes in another order gives other directions.
  ExpectNear(start->GetNode().Forward(), {0, -1, 0});
  // Traced by axis: the turn about Z takes right (1, 0, 0) to up (0, 1, 0), and the turn about X
  // then takes up to forward (0, 0, 1). The Y angle is 0.
  ExpectNear(level->FindChild("Turn")->GetNode().Right(), {0, 0, 1});

  EXPECT_TRUE(start->ActiveInHierarchy());
  SceneObject* hidden = level->FindChild("Hidden");
  EXPECT_FALSE(hidden->ActiveSelf());
  // An inactive object is built with its components in place, but their Awake is held back.
  EXPECT_FALSE(hidden->GetComponent<Probe>()->IsAwake());
  EXPECT_EQ(hidden->GetComponent<Probe>()->Label, "hidden");  // set, though not yet woken
}

/// Records which of its two fields was set last.
struct SetOrder : public Component {
  std::string Last;
};

// Setters run in registration order whatever the order of the keys in the file, so a later
// registered field can refine what an earlier one set.
TEST_F(SceneFileLoaderTest, FieldsAreSetInTheOrderTheTypeRegistersThem) {
  // "zeta" comes first, as a preset comes before the settings that change it.
  ComponentRegistry::Instance()
      .Register<SetOrder>("SetOrder")
      .Property<float>("zeta", [](SetOrder& c, const float&) { c.Last = "zeta"; })
      .Property<float>("alpha", [](SetOrder& c, const float&) { c.Last = "alpha"; });
  // The same two keys in both orders. "alpha" is registered second and must win each time; if file
  // order decided, the first text would leave "zeta".
  for (const char* text : {R"({"name": "A", "components": [{"type": "SetOrder", "alpha": 1, "zeta": 2}]})",
                           R"({"name": "A", "components": [{"type": "SetOrder", "zeta": 2, "alpha": 1}]})"}) {
    Write("Entities/Order.tmpl", text);
    // Both rounds use the same file name, and a parsed template is kept. Without this the second
    // round would build from the first text and prove nothing.
    m_Loader.ClearTemplates();
    const SceneFileResult built = m_Loader.InstantiateTemplate("Entities/Order.tmpl", m_World);
    ASSERT_TRUE(built) << text;
    EXPECT_EQ(built.Roots.front()->GetComponent<SetOrder>()->Last, "alpha") << text;
  }
}

// Field values are compared through the snapshot from Awake and not through the live component, so
// a field or reference set too late would fail here.
TEST_F(SceneFileLoaderTest, AwakeSeesEveryFieldKindAndResolvedReferences) {
  Write("Entities/Mine.tmpl", kMineTemplate);
  Write("Scenes/Course.scene", kCourseScene);
  ASSERT_TRUE(m_Loader.LoadScene("Scenes/Course.scene", m_World, GameScene()));
  SceneObject* level = m_World.Find("LevelRoot/Level1");
  const Probe& probe = *level->GetComponent<Probe>();
  ASSERT_TRUE(probe.AtAwake.has_value());
  const ProbeFields& seen = *probe.AtAwake;
  EXPECT_TRUE(seen.Flag);
  EXPECT_EQ(seen.Count, 7);
  EXPECT_FLOAT_EQ(seen.Power, 2.5f);
  EXPECT_EQ(seen.Label, "level");
  EXPECT_EQ(seen.Size, Vec2(4, 5));
  EXPECT_EQ(seen.Offset, Vec3(1, 0, -1));
  EXPECT_EQ(seen.Tint, Color(1, 0.5f, 0.25f, 0.75f));
  EXPECT_EQ(seen.Weights, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(seen.Words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(seen.Points, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
  EXPECT_EQ(seen.Mode, ProbeMode::Crash);
  // The file says "double": 8 and the property setter stores half of it, which shows that the
  // setter ran and not a plain assignment.
  EXPECT_FLOAT_EQ(seen.Half, 4.0f);

  // The target is declared after the probe, and was complete (fields set) when Awake ran.
  SceneObject* end = level->FindChild("End");
  EXPECT_EQ(seen.Target, end);
  EXPECT_EQ(probe.TargetLabelAtAwake, "end");
  // The list mixes a path, a null and a path into another root. The null must keep its slot, or
  // "Props" would move from index 2 to index 1.
  EXPECT_EQ(seen.Targets, (std::vector<SceneObject*>{level->FindChild("Start"), nullptr, m_World.Find("Props")}));

  const Probe& endProbe = *end->GetComponent<Probe>();
  // In "#ff8000" the parts are ff = 255, 80 = 128 and 00 = 0, each divided by 255. Without an
  // alpha part the color is opaque.
  EXPECT_EQ(endProbe.Tint, Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(endProbe.Mode, ProbeMode::Fly);
  // The "enabled": false in the file affects the component and not its object: it wakes but gets
  // no OnEnable, whereas the probe on Level1 gets exactly one.
  EXPECT_TRUE(endProbe.IsAwake());
  EXPECT_FALSE(endProbe.Enabled());
  EXPECT_EQ(endProbe.Enables, 0);
  EXPECT_EQ(probe.Enables, 1);
}

// Where a template is included, the scene may override settings of its root. Whatever it leaves
// out comes from the template, as the tag "Hazard" does here.
TEST_F(SceneFileLoaderTest, IncludedTemplatesTakeOverridesAndKeepTheirReferencesInside) {
  Write("Entities/Mine.tmpl", kMineTemplate);
  Write("Scenes/Course.scene", kCourseScene);
  // The name may carry the "Assets/GameMain/" prefix; it refers to the same file as the short form
  // used elsewhere.
  ASSERT_TRUE(m_Loader.LoadScene("Assets/GameMain/Scenes/Course.scene", m_World, GameScene()));
  SceneObject* level = m_World.Find("LevelRoot/Level1");
  SceneObject* first = level->FindChild("Mine (1)");
  SceneObject* second = level->FindChild("Mine (2)");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  EXPECT_EQ(first->Tag(), "Hazard");
  EXPECT_EQ(first->GetNode().LocalPosition(), Vec3(10, 0, 0));
  // Layers are not inherited: the parent Level1 is on layer 13, yet this instance, which names
  // none, stays on 0.
  EXPECT_EQ(first->Layer(), 0);
  EXPECT_EQ(second->Layer(), Layers::NameToLayer("Water"));
  // This include gives no "node", and neither does the template's root, so the position stays at
  // the origin.
  EXPECT_EQ(second->GetNode().LocalPosition(), Vec3(0, 0, 0));
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());

  // "Spark" and "." are relative to each instance's own root.
  const Probe& firstProbe = *first->GetComponent<Probe>();
  const Probe& secondProbe = *second->GetComponent<Probe>();
  EXPECT_EQ(firstProbe.Target, first->FindChild("Spark"));
  EXPECT_EQ(secondProbe.Target, second->FindChild("Spark"));
  // Each instance must point at its own child. References resolved once per template would give
  // both probes the same Spark.
  EXPECT_NE(firstProbe.Target, secondProbe.Target);
  EXPECT_EQ(firstProbe.Targets, std::vector<SceneObject*>{first});
  EXPECT_EQ(firstProbe.Power, 30);
  EXPECT_TRUE(firstProbe.IsAwake());
  // "Mine (2)" is switched off by the include, so its fields and references are set but it has not
  // woken.
  EXPECT_FALSE(secondProbe.IsAwake());
}

// The reverse direction of the previous test: a path in the scene may lead to an object that
// exists only because a template was included. It uses the instance's name "Mine (3)", not the
// template's own name "Mine".
TEST_F(SceneFileLoaderTest, SceneReferencesReachIntoTemplateInstances) {
  Write("Entities/Mine.tmpl", kMineTemplate);
  Write("Scenes/Wired.scene", R"j({"objects": [
    {"name": "Root", "components": [{"type": "Probe", "target": "Root/Mine (3)/Spark"}], "children": [
      {"template": "Entities/Mine.tmpl", "name": "Mine (3)"}]}]})j");
  ASSERT_TRUE(m_Loader.LoadScene("Scenes/Wired.scene", m_World, GameScene()));
  EXPECT_EQ(m_World.Find("Root")->GetComponent<Probe>()->Target, m_World.Find("Root/Mine (3)/Spark"));
}

// Loading gives a definition that can be built from repeatedly. The two instances must share no
// state, and the definition must not change when one of them does.
TEST_F(SceneFileLoaderTest, ATemplateParsedOnceGivesIndependentInstances) {
  Write("Entities/Mine.tmpl", kMineTemplate);
  const SceneFileResult parsed = m_Loader.LoadTemplate("Entities/Mine.tmpl");
  ASSERT_TRUE(parsed) << ::testing::PrintToString(parsed.Errors);
  SceneObject& pool = m_World.CreateObject("Pool");

  SceneObject& a = BuildTemplateInstance(*parsed.Definition, m_World, &pool);
  SceneObject& b = BuildTemplateInstance(*parsed.Definition, m_World, &pool);
  ASSERT_NE(&a, &b);
  // Instances are appended below the given parent in the order they are built.
  EXPECT_EQ(pool.Children(), (std::vector<SceneObject*>{&a, &b}));
  Probe& probeA = *a.GetComponent<Probe>();
  Probe& probeB = *b.GetComponent<Probe>();
  EXPECT_EQ(probeA.Target, a.FindChild("Spark"));
  EXPECT_EQ(probeB.Target, b.FindChild("Spark"));
  EXPECT_TRUE(probeA.IsAwake());
  EXPECT_TRUE(probeB.IsAwake());

  // Changes a field and a child's pose on one instance; the other must still show the template's
  // 30 and (0, 1, 0).
  probeA.Power = 1;
  a.FindChild("Spark")->GetNode().SetLocalPosition({5, 5, 5});
  EXPECT_EQ(probeB.Power, 30);
  EXPECT_EQ(b.FindChild("Spark")->GetNode().LocalPosition(), Vec3(0, 1, 0));

  // Kept, not read again: a changed file shows only after the templates are forgotten.
  Write("Entities/Mine.tmpl", R"({"name": "Mine", "components": [{"type": "Probe", "power": 99}]})");
  // Compares the definitions themselves, so it proves that the kept one was handed out again and
  // not an equal one parsed from a file.
  EXPECT_EQ(m_Loader.LoadTemplate("Entities/Mine.tmpl").Definition, parsed.Definition);
  const SceneFileResult again = m_Loader.InstantiateTemplate("Entities/Mine.tmpl", m_World, &pool);
  EXPECT_EQ(again.Roots.front()->GetComponent<Probe>()->Power, 30);
  // From here on the file is read again, so the power goes from 30 to the 99 written above.
  m_Loader.ClearTemplates();
  const SceneFileResult fresh = m_Loader.InstantiateTemplate("Entities/Mine.tmpl", m_World, &pool);
  EXPECT_EQ(fresh.Roots.front()->GetComponent<Probe>()->Power, 99);
}

// Waking depends on the whole chain of parents. The instance is active in itself, but must wait
// until its holder is switched on.
TEST_F(SceneFileLoaderTest, AnInstanceBelowAnInactiveParentWakesWhenTheParentDoes) {
  Write("Entities/Mine.tmpl", kMineTemplate);
  SceneObject& holder = m_World.CreateObject("Holder");
  holder.SetActive(false);
  const SceneFileResult result = m_Loader.InstantiateTemplate("Entities/Mine.tmpl", m_World, &holder);
  ASSERT_TRUE(result);
  Probe& probe = *result.Roots.front()->GetComponent<Probe>();
  EXPECT_FALSE(probe.IsAwake());
  holder.SetActive(true);
  // Awake ran inside SetActive, long after the load had returned, and still found its reference
  // resolved.
  ASSERT_TRUE(probe.AtAwake.has_value());
  EXPECT_EQ(probe.AtAwake->Target, result.Roots.front()->FindChild("Spark"));
}

TEST_F(SceneFileLoaderTest, ATemplateWithoutParentBecomesARootOfTheActiveScene) {
  Write("Entities/Mine.tmpl", kMineTemplate);
  Scene& scene = GameScene();
  // InstantiateTemplate takes no scene, so with no parent given the world's active scene decides
  // where the new root goes.
  m_World.SetActiveScene(scene);
  const SceneFileResult result = m_Loader.InstantiateTemplate("Entities/Mine.tmpl", m_World);
  ASSERT_TRUE(result);
  EXPECT_EQ(scene.Roots(), result.Roots);
}

// ---- problems ----

struct BadFileCase {
  // Also becomes the test's name suffix, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* Name;
  std::map<std::string, std::string> Files;  // below GameMain; the scene loaded is Scenes/Bad.scene
  std::vector<std::string> Messages;         // each must be one of the errors, whole
};

// GoogleTest finds this by argument type; without it a failing case would be printed as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.Name; }

// Every scene starts with a valid object carrying a component, so a half-built tree would show.
std::string BadScene(const std::string& objects) {
  // "Fine" takes index 0, so the first object passed in has index 1. That is why an unnamed one is
  // reported as "(object 1)".
  return R"({"objects": [{"name": "Fine", "components": [{"type": "Probe"}]}, )" + objects + "]}";
}

// Messages go from the outside in: file, object path, component, field, problem. An error inside a
// template is reported under the template's file and again at each include leading to it, so
// RecursiveInclude expects three messages. In NotJson the text is 29 characters long, and column
// 30 is the position just past its end.
const BadFileCase kBadFiles[] = {
    {"NotJson", {{"Scenes/Bad.scene", R"({"objects": [{"name": "Root"})"}},
     {"Scenes/Bad.scene: not valid JSON: parse error at line 1, column 30: syntax error while parsing array - "
      "unexpected end of input; expected ']'"}},
    {"UnknownComponentType",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Nope"}]}]})")}},
     {"Scenes/Bad.scene: Root/Child: unknown component type \"Nope\""}},
    {"UnknownField",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Probe", "powr": 1}]}]})")}},
     {"Scenes/Bad.scene: Root/Child: component \"Probe\": unknown field \"powr\" (fields: flag, count, power, label, "
      "size, offset, tint, weights, words, points, target, targets, mode, double)"}},
    {"WrongKind",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "children": [{"name": "dilei", "components": [{"type": "Probe", "power": "big"}]}]})")}},
     {"Scenes/Bad.scene: Root/dilei: component \"Probe\": field \"power\": expected number, got string"}},
    {"FractionForInt", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "components": [{"type": "Probe", "count": 2.5}]})")}},
     {"Scenes/Bad.scene: Root: component \"Probe\": field \"count\": expected int, got 2.5"}},
    {"ShortVector", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "components": [{"type": "Probe", "offset": [1, 2]}]})")}},
     {"Scenes/Bad.scene: Root: component \"Probe\": field \"offset\": expected [x, y, z], got array of 2"}},
    {"UnknownEnumName", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "components": [{"type": "Probe", "mode": "Hover"}]})")}},
     {"Scenes/Bad.scene: Root: component \"Probe\": field \"mode\": unknown value \"Hover\" (one of: Ride, Crash, Fly)"}},
    {"EnabledNotBool", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "components": [{"type": "Probe", "enabled": 1}]})")}},
     {"Scenes/Bad.scene: Root: component \"Probe\": field \"enabled\": expected bool, got number"}},
    {"UnknownLayerName", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "children": [{"name": "Child", "layer": "Lava"}]})")}},
     {"Scenes/Bad.scene: Root/Child: layer: unknown layer name \"Lava\""}},
    {"LayerOutOfRange", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "layer": 32})")}},
     {"Scenes/Bad.scene: Root: layer: 32 is not a layer (0..31)"}},
    {"UnresolvedReference",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "children": [{"name": "Child", "components": [{"type": "Probe", "target": "Root/Nobody"}]}]})")}},
     {"Scenes/Bad.scene: Root/Child: component \"Probe\": field \"target\": no object at \"Root/Nobody\""}},
    {"UnresolvedListElement",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "components": [{"type": "Probe", "targets": ["Root", "Root/Gone"]}]})")}},
     {"Scenes/Bad.scene: Root: component \"Probe\": field \"targets\": element 1: no object at \"Root/Gone\""}},
    {"TemplatePathStartingAtItsRoot",
     {{"Scenes/Bad.scene", BadScene(R"({"template": "Entities/Bomb.tmpl"})")},
      {"Entities/Bomb.tmpl", R"({"name": "Bomb", "components": [{"type": "Probe", "target": "Bomb/Fuse"}], "children": [{"name": "Fuse"}]})"}},
     {"Entities/Bomb.tmpl: Bomb: component \"Probe\": field \"target\": no object at \"Bomb/Fuse\" (paths in a template "
      "start below its root; \".\" is the root)",
      "Scenes/Bad.scene: (object 1): template \"Entities/Bomb.tmpl\": not loaded: the file has errors"}},
    {"MissingTemplateFile",
     {{"Scenes/Bad.scene", BadScene(R"j({"name": "Root", "children": [{"name": "Mine (3)", "template": "Entities/Missing.tmpl"}]})j")}},
     {"Scenes/Bad.scene: Root/Mine (3): template \"Entities/Missing.tmpl\": file not found"}},
    {"TemplateOutsideGameMain",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Sneaky", "template": "../Secrets.tmpl"})")}},
     {"Scenes/Bad.scene: Sneaky: template \"../Secrets.tmpl\": not a file name inside the GameMain folder"}},
    {"ErrorInsideATemplate",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "children": [{"name": "Armed", "template": "Entities/Broken.tmpl"}]})")},
      {"Entities/Broken.tmpl", R"({"name": "Broken", "children": [{"name": "Fuse", "components": [{"type": "Probe", "label": 4}]}]})"}},
     {"Entities/Broken.tmpl: Broken/Fuse: component \"Probe\": field \"label\": expected string, got number",
      "Scenes/Bad.scene: Root/Armed: template \"Entities/Broken.tmpl\": not loaded: the file has errors"}},
    {"RecursiveInclude",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Loop", "template": "Entities/A.tmpl"})")},
      {"Entities/A.tmpl", R"({"name": "A", "children": [{"name": "ToB", "template": "Entities/B.tmpl"}]})"},
      {"Entities/B.tmpl", R"({"name": "B", "children": [{"name": "ToA", "template": "Entities/A.tmpl"}]})"}},
     {"Entities/B.tmpl: B/ToA: template \"Entities/A.tmpl\": recursive include: Entities/A.tmpl -> Entities/B.tmpl -> Entities/A.tmpl",
      "Entities/A.tmpl: A/ToB: template \"Entities/B.tmpl\": not loaded: the file has errors",
      "Scenes/Bad.scene: Loop: template \"Entities/A.tmpl\": not loaded: the file has errors"}},
    {"SelfInclude",
     {{"Scenes/Bad.scene", BadScene(R"({"name": "Loop", "template": "Entities/Self.tmpl"})")},
      {"Entities/Self.tmpl", R"({"name": "Self", "children": [{"name": "Again", "template": "Entities/Self.tmpl"}]})"}},
     {"Entities/Self.tmpl: Self/Again: template \"Entities/Self.tmpl\": recursive include: Entities/Self.tmpl -> Entities/Self.tmpl",
      "Scenes/Bad.scene: Loop: template \"Entities/Self.tmpl\": not loaded: the file has errors"}},
    {"UnknownObjectKey", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "positon": [1, 2, 3]})")}},
     {"Scenes/Bad.scene: Root: unknown key \"positon\""}},
    {"UnknownNodeKey", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "node": {"scal": [1, 1, 1]}})")}},
     {"Scenes/Bad.scene: Root: node: unknown key \"scal\""}},
    {"BadRotation", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "node": {"rotation": "upright"}})")}},
     {"Scenes/Bad.scene: Root: node: \"rotation\": expected [x, y, z], got string"}},
    {"MissingName", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "children": [{"name": "A"}, {"tag": "Player"}]})")}},
     {"Scenes/Bad.scene: Root/(object 1): missing \"name\""}},
    {"SlashInName", {{"Scenes/Bad.scene", BadScene(R"({"name": "A/B"})")}},
     {"Scenes/Bad.scene: A/B: name: \"/\" cannot be part of a name, since it separates the steps of a path"}},
    {"ComponentWithoutType", {{"Scenes/Bad.scene", BadScene(R"({"name": "Root", "components": [{"type": "Probe"}, {"power": 1}]})")}},
     {"Scenes/Bad.scene: Root: component 1: missing \"type\""}},
    {"SceneNotAnObject", {{"Scenes/Bad.scene", "[]"}}, {"Scenes/Bad.scene: expected {\"objects\": [...]}, got array of 0"}},
    {"MissingSceneFile", {}, {"Scenes/Bad.scene: file not found"}},
};

class SceneFileProblemTest : public SceneFileLoaderTest, public ::testing::WithParamInterface<BadFileCase> {};

// Loading is all or nothing: one fault anywhere, even inside an included template, must leave the
// scene as it was.
TEST_P(SceneFileProblemTest, IsReportedWithFilePathAndFieldAndBuildsNothing) {
  for (const auto& [name, text] : GetParam().Files) Write(name, text);
  Scene& scene = GameScene();
  const SceneFileResult result = m_Loader.LoadScene("Scenes/Bad.scene", m_World, scene);

  EXPECT_FALSE(result);
  EXPECT_EQ(result.Definition, nullptr);
  EXPECT_TRUE(result.Roots.empty());
  for (const std::string& message : GetParam().Messages) {
    // Looks for the message anywhere in the list, so the order is free here. Together with the
    // size check below, extra messages fail too.
    EXPECT_NE(std::find(result.Errors.begin(), result.Errors.end(), message), result.Errors.end())
        << "missing: " << message << "\ngot: " << ::testing::PrintToString(result.Errors);
    EXPECT_TRUE(m_Log.Contains(LogLevel::Error, message));
  }
  EXPECT_EQ(result.Errors.size(), GetParam().Messages.size()) << ::testing::PrintToString(result.Errors);
  // The valid "Fine" object counts as well, so this fails if building starts before the whole file
  // has been checked.
  EXPECT_EQ(m_World.ObjectCount(), 0u);
  EXPECT_TRUE(scene.Roots().empty());
  EXPECT_EQ(Probe::s_Awakes, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneFileProblemTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.Name); });

TEST_F(SceneFileLoaderTest, EveryProblemOfAFileIsListedNotOnlyTheFirst) {
  Write("Scenes/Many.scene", R"({"objects": [
    {"name": "A", "layer": "Lava"},
    {"name": "B", "components": [{"type": "Probe", "power": true, "count": "x"}]},
    {"name": "C", "components": [{"type": "Ghost"}]}]})");
  const SceneFileResult result = m_Loader.LoadScene("Scenes/Many.scene", m_World, GameScene());
  // Here the order is checked as well. Objects follow the file, but "count" comes before "power"
  // although the file has them the other way round, because fields are checked in registration
  // order.
  EXPECT_EQ(result.Errors, (std::vector<std::string>{
                               "Scenes/Many.scene: A: layer: unknown layer name \"Lava\"",
                               "Scenes/Many.scene: B: component \"Probe\": field \"count\": expected int, got string",
                               "Scenes/Many.scene: B: component \"Probe\": field \"power\": expected number, got bool",
                               "Scenes/Many.scene: C: unknown component type \"Ghost\"",
                           }));
}

// Three includes of one faulty template give four messages: its own problem once, plus one "not
// loaded" for each include.
TEST_F(SceneFileLoaderTest, ABrokenTemplateIncludedOftenListsItsProblemsOnce) {
  Write("Entities/Broken.tmpl", R"({"name": "Broken", "layer": "Lava"})");
  Write("Scenes/Field.scene", R"({"objects": [
    {"name": "M1", "template": "Entities/Broken.tmpl"},
    {"name": "M2", "template": "Entities/Broken.tmpl"},
    {"name": "M3", "template": "Entities/Broken.tmpl"}]})");
  const SceneFileResult result = m_Loader.LoadScene("Scenes/Field.scene", m_World, GameScene());
  ASSERT_FALSE(result);
  EXPECT_EQ(m_Log.Count("Entities/Broken.tmpl: Broken: layer: unknown layer name \"Lava\""), 1);
  EXPECT_EQ(m_Log.Count("template \"Entities/Broken.tmpl\": not loaded"), 3);

  // The next load reads the file again, so a fixed template is picked up.
  Write("Entities/Broken.tmpl", R"({"name": "Broken"})");
  // No ClearTemplates is needed here: a template that failed is not kept between loads, unlike one
  // that parsed.
  EXPECT_TRUE(m_Loader.LoadScene("Scenes/Field.scene", m_World, GameScene()));
}

TEST_F(SceneFileLoaderTest, AMissingOrBrokenTemplateLoadedDirectlyNamesItsFile) {
  Write("Entities/Broken.tmpl", R"({"name": "Broken", "active": "yes"})");
  EXPECT_EQ(m_Loader.LoadTemplate("Entities/Gone.tmpl").Errors,
            std::vector<std::string>{"Entities/Gone.tmpl: file not found"});
  // The message uses the short name even though the file was asked for with the prefix.
  EXPECT_EQ(m_Loader.InstantiateTemplate("Assets/GameMain/Entities/Broken.tmpl", m_World).Errors,
            std::vector<std::string>{"Entities/Broken.tmpl: Broken: active: expected bool, got string"});
  // An absolute path is refused by its form, with a different message from that of a missing file.
  EXPECT_EQ(m_Loader.LoadTemplate("/etc/passwd").Errors,
            std::vector<std::string>{"/etc/passwd: not a file name inside the GameMain folder"});
  EXPECT_EQ(m_World.ObjectCount(), 0u);
}

TEST_F(SceneFileLoaderTest, ObjectsNestedTooDeeplyAreRefusedWithoutExhaustingTheStack) {
  std::string text = R"({"objects": [)";
  // Far above the limit of 64. Each level opens an object and its "children" array and is closed
  // by "]}", so the text is well-formed JSON and depth is its one problem.
  constexpr int kDepth = 100000;
  for (int i = 0; i < kDepth; ++i) text += R"({"name": "n", "children": [)";
  for (int i = 0; i < kDepth; ++i) text += "]}";
  text += "]}";
  Write("Scenes/Deep.scene", text);
  const SceneFileResult result = m_Loader.LoadScene("Scenes/Deep.scene", m_World, GameScene());
  // Exactly one error, not one for each level beyond the limit. The assert also guards the index
  // into the list below.
  ASSERT_EQ(result.Errors.size(), 1u);
  EXPECT_NE(result.Errors[0].find("objects nested deeper than 64 levels"), std::string::npos);
  EXPECT_EQ(m_World.ObjectCount(), 0u);
}

}  // namespace
}  // namespace crash
