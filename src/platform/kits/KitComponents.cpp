/*
 * Binds the names used in files to component types and their members, through the shared
 * ComponentRegistry. Plain values are bound straight to public fields, while object references go
 * through setters. The quoted names are separate from the C++ ones, so renaming a member leaves
 * the file format alone, but changing a string does not.
 */
#include "platform/kits/KitComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/kits/FollowCamera.h"
#include "platform/kits/FollowCameraObstacle.h"
#include "platform/kits/VirtualJoystick.h"

namespace crash {

void RegisterKitComponents() {
  auto& registry = ComponentRegistry::Instance();
  // FollowCamera keeps its targets as private ids, so SetTarget and SetLookAtTarget must convert
  // the objects.
  registry.Register<FollowCamera>("FollowCamera")
      .Property<SceneObject*>("target", [](FollowCamera& c, SceneObject* const& o) { c.SetTarget(o); })
      .Property<SceneObject*>("lookAtTarget", [](FollowCamera& c, SceneObject* const& o) { c.SetLookAtTarget(o); })
      .Field("distance", &FollowCamera::Distance)
      .Field("height", &FollowCamera::Height)
      .Field("side", &FollowCamera::Side)
      .Field("lookAhead", &FollowCamera::LookAhead)
      .Field("positionDamping", &FollowCamera::PositionDamping)
      .Field("rotationDamping", &FollowCamera::RotationDamping)
      .Field("avoidObstacles", &FollowCamera::AvoidObstacles);
  // Hit reads both fields on each query, so no setter is needed.
  registry.Register<FollowCameraObstacle>("FollowCameraObstacle")
      .Field("center", &FollowCameraObstacle::Center)
      .Field("size", &FollowCameraObstacle::Size);
  registry.Register<VirtualJoystick>("VirtualJoystick")
      .Property<SceneObject*>("ball", [](VirtualJoystick& j, SceneObject* const& o) { j.SetBall(o); })
      .Field("radius", &VirtualJoystick::Radius)
      .Field("keyboardFallback", &VirtualJoystick::KeyboardFallback);
}

}  // namespace crash
