#pragma once
// What a ray hit: the first (or each) collider along it.

#include "platform/engine/Math.h"

class btCollisionObject;

namespace crash {

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
  /// World position of the hit, metres.
  Vec3 Point;
  /// World surface normal at the hit, unit length, facing the ray's origin side.
  Vec3 Normal;
  /// From the ray's origin to Point, metres.
  float Distance = 0;
  /// The collider that was hit (never null in a reported hit).
  Collider* HitCollider = nullptr;
  /// The rigid body the collider belongs to, or null for a static collider.
  RigidBody* HitBody = nullptr;
  /// The physics engine's object that was hit, for kits.
  const btCollisionObject* SimulationObject = nullptr;

  /// The scene object of the hit collider.
  SceneObject& Object() const;
};

}  // namespace crash
