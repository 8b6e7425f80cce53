#pragma once
// The fall of a hit rider, shared by the bicycle's and the flying chair's riders: the rider's
// node moves below the entity group object `groupObjectName` keeping its world pose (it leaves
// its vehicle), its object gets a solid box collider (got or added) with the centre and size
// below, and the bool "IsDead" of its animation controller is set. A group object that is not
// there leaves the rider where it is; the rest still happens.

#include <string_view>

#include "platform/engine/Math.h"

namespace crash {

class Animator;
class SceneObject;

class RiderDeathPose {
 public:
  static constexpr Vec3 kColliderCenter{0.0f, 0.14f, 3.05f};
  static constexpr Vec3 kColliderSize{1.03f, 0.53f, 2.55f};

  /// Returns the rider's animation controller (null when it has none).
  static Animator* Take(SceneObject& rider, std::string_view groupObjectName);
};

}  // namespace crash
