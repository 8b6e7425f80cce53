/*
 * Checks that animation components can be built from type names and field values, the way scene
 * data describes them. Attach looks the type up in the shared registry, creates the component,
 * sets its fields and hands it to an object; the asset tests then inspect the state it woke in.
 * Each test registers the animation types first, so it can run alone or after the others, which
 * means registering twice must be harmless.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

// What a scene file loader does: create by type name, set fields, then attach.
Component& Attach(SceneObject& object, const char* type, std::initializer_list<std::pair<const char*, FieldValue>> fields) {
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this function
  // has to return a reference.
  EXPECT_NE(info, nullptr) << type;
  std::unique_ptr<Component> component = info->Create();
  // Fields are set before attaching, since the component loads its controller or mesh as it wakes
  // and needs the names by then.
  for (const auto& [name, value] : fields) {
    const FieldInfo* field = info->FindField(name);
    EXPECT_NE(field, nullptr) << type << "." << name;
    if (field) field->Set(*component, value);
  }
  return *object.AttachComponent(std::move(component));
}

TEST(AnimComponentsTest, RegisteredFieldsHaveTheKindsFilesUse) {
  RegisterAnimComponents();
  const struct {
    const char* Type;
    const char* Field;
    FieldKind Kind;
  } fields[] = {
      {"SkinnedMeshRenderer", "mesh", FieldKind::String},   {"SkinnedMeshRenderer", "bones", FieldKind::ObjectRefList},
      {"SkinnedMeshRenderer", "rootBone", FieldKind::ObjectRef}, {"Animator", "controller", FieldKind::String},
      {"Animator", "speed", FieldKind::Float},                {"Animator", "keepStateOnDisable", FieldKind::Bool},
      {"LegacyAnimation", "clips", FieldKind::StringList},    {"LegacyAnimation", "clip", FieldKind::String},
      {"LegacyAnimation", "playAutomatically", FieldKind::Bool}, {"LegacyAnimation", "speed", FieldKind::Float},
  };
  for (const auto& f : fields) {
    const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(f.Type);
    ASSERT_NE(info, nullptr) << f.Type;
    const FieldInfo* field = info->FindField(f.Field);
    ASSERT_NE(field, nullptr) << f.Type << "." << f.Field;
    EXPECT_EQ(field->Kind, f.Kind) << f.Type << "." << f.Field;
  }
}

TEST(AnimComponentsTest, ComponentsMadeFromFieldsLoadTheirAssetsWhenWoken) {
  RegisterAnimComponents();
  LogCapture log;
  World world;
  auto& assets = world.AddService(std::make_unique<AnimationAssets>(CRASHLINE_ASSETS_DIR), 0);
  SceneObject& rider = world.CreateObject("Rider");
  SceneObject& body = world.CreateObject("Body", &rider);
  SceneObject& skeleton = world.CreateObject("Skeleton", &rider);
  // The bone objects must exist under the skeleton before the renderer is attached. The renderer
  // is given only rootBone, not bones, and is expected to come up with this same list in the same
  // order.
  const std::vector<SceneObject*> bones = assets.SkinnedMesh("Rider")->Bones.CreateBoneObjects(world, skeleton);
  auto& animator = static_cast<Animator&>(Attach(rider, "Animator", {{"controller", std::string("Rider")}, {"speed", 0.5f}}));
  auto& renderer = static_cast<SkinnedMeshRenderer&>(
      Attach(body, "SkinnedMeshRenderer", {{"mesh", std::string("Rider")}, {"rootBone", &skeleton}}));
  EXPECT_TRUE(animator.IsInState("Ride a Bike"));
  EXPECT_FLOAT_EQ(animator.Speed, 0.5f);
  EXPECT_EQ(renderer.Bones(), bones);
  ASSERT_NE(body.GetComponent<MeshFilter>(), nullptr);
  EXPECT_TRUE(body.GetComponent<MeshFilter>()->SharedMesh);
  // The streamed part is evaluated only when the check fails, so front() is not reached on an
  // empty log.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
}

TEST(AnimComponentsTest, WithoutTheAssetServiceTheComponentsSaySoAndStayIdle) {
  RegisterAnimComponents();
  LogCapture log;
  World world;
  SceneObject& rider = world.CreateObject("Rider");
  auto& animator = static_cast<Animator&>(Attach(rider, "Animator", {{"controller", std::string("Rider")}}));
  Attach(rider, "SkinnedMeshRenderer", {{"mesh", std::string("Rider")}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on \"Rider\": controller \"Rider\" cannot be loaded: the world has no AnimationAssets"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SkinnedMeshRenderer on \"Rider\": model \"Rider\" cannot be loaded"));
  // A frame still has to run without a controller; the animator then reports an empty state name.
  world.Frame(0.1f);
  EXPECT_EQ(animator.CurrentStateName(), "");
}

}  // namespace
}  // namespace crash
