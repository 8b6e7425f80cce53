#pragma once
// The fall of a hit rider, shared by the bicycle's and the flying chair's riders: the rider's
// node moves below the entity group object `groupObjectName` keeping its world pose (it leaves
// its vehicle), its object gets a solid box collider (got or added) with the centre and size
// below, the bool "IsDead" of its animation controller is set, and it goes limp (its
// RiderRagdoll, when it has one) with the vehicle's motion, so it falls and comes to rest on the
// ground instead of hanging where the hit found it. A group object that is not there leaves the
// rider where it is; the rest still happens.
//
// The box wraps our rider as it sits, in the rider's own axes (metres): from the feet on the
// pedals to the top of the helmet, from the back to the hands on the grips. While the rider is
// limp its bones carry it and the box is off, so it never stands in the vehicle's way.

#include <string_view>

#include "platform/engine/Math.h"

namespace crash {

class Animator;
class SceneObject;

class RiderDeathPose {
 public:
  static constexpr Vec3 kColliderCenter{0.0f, 0.05f, 0.28f};
  static constexpr Vec3 kColliderSize{0.56f, 1.5f, 0.9f};

  /// Returns the rider's animation controller (null when it has none).
  static Animator* Take(SceneObject& rider, std::string_view groupObjectName);
};

}  // namespace crash
