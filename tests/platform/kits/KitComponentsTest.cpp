// The kits' component types as scene and template files reach them: by name, with their fields.

#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/World.h"
#include "platform/kits/FollowCamera.h"
#include "platform/kits/KitComponents.h"
#include "platform/kits/VirtualJoystick.h"

namespace crash {
namespace {

// Creates components from a registered type name and a list of named values, then checks that each
// value arrived in the matching C++ member. Make sets the fields while the component is still
// detached and attaches it last, so it joins its object already configured. The type must be
// registered before Make looks it up.
template <class T> T& Make(SceneObject& object, const char* type, const std::vector<std::pair<const char*, FieldValue>>& fields) {
  const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type);
  EXPECT_NE(info, nullptr) << type;
  auto component = info->Create();
  for (const auto& [name, value] : fields) {
    const FieldInfo* field = info->FindField(name);
    EXPECT_NE(field, nullptr) << type << "." << name;
    // EXPECT_NE records a failure but does not stop, so an unknown field is skipped here and the
    // others are still set.
    if (field) field->Set(*component, value);
  }
  // The cast is unchecked: T must be the class registered under `type`.
  return *static_cast<T*>(object.AttachComponent(std::move(component)));
}

TEST(KitComponents, FilesCanSetEveryFollowCameraField) {
  RegisterKitComponents();
  World world;
  SceneObject& back = world.CreateObject("Back");
  SceneObject& hull = world.CreateObject("Upper_Hull");
  auto& follow = Make<FollowCamera>(world.CreateObject("CamMain"), "FollowCamera",
                                    {{"target", &back}, {"lookAtTarget", &hull}, {"distance", 4.0f}, {"height", 1.5f},
                                     {"positionDamping", 2.0f}, {"rotationDamping", 3.0f}, {"avoidObstacles", true}});
  EXPECT_EQ(follow.Target(), &back);
  EXPECT_EQ(follow.LookAtTarget(), &hull);
  // These numbers are exact in binary floating point, so plain equality holds.
  EXPECT_EQ(follow.Distance, 4);
  EXPECT_EQ(follow.Height, 1.5f);
  EXPECT_EQ(follow.PositionDamping, 2);
  EXPECT_EQ(follow.RotationDamping, 3);
  EXPECT_TRUE(follow.AvoidObstacles);
}

TEST(KitComponents, FilesCanSetEveryVirtualJoystickField) {
  // Called in both tests so that either can run alone.
  RegisterKitComponents();
  World world;
  SceneObject& base = world.CreateObject("joystick");
  SceneObject& ball = world.CreateObject("ControlBall", &base);
  auto& stick = Make<VirtualJoystick>(base, "VirtualJoystick", {{"ball", &ball}, {"radius", 80.0f}, {"keyboardFallback", false}});
  EXPECT_EQ(stick.Ball(), &ball);
  EXPECT_EQ(stick.Radius, 80);
  EXPECT_FALSE(stick.KeyboardFallback);
}

}  // namespace
}  // namespace crash
