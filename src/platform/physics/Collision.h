#pragma once
// What a collision callback hears about one touching collider pair, from the point of view of
// the receiving side. Valid during the callback only; copy what you need to keep.

#include <vector>

#include "platform/engine/Math.h"

namespace crash {

class Collider;
class RigidBody;
class SceneObject;

struct ContactPoint {
  /// World position of the contact, metres (midway between the two surfaces).
  Vec3 Point;
  /// World normal, unit length, pointing from the other collider towards the receiving one.
  Vec3 Normal;
  /// Signed gap between the surfaces, metres; negative when they overlap.
  float Separation = 0;
};

struct Collision {
  /// The collider on the other side (never null).
  Collider* Other = nullptr;
  /// The rigid body the other collider belongs to, or null for static geometry.
  RigidBody* OtherBody = nullptr;
  /// The receiving side's collider of this pair.
  Collider* Own = nullptr;
  std::vector<ContactPoint> Contacts;
  /// Linear velocity of the receiving body minus that of the other, metres per second, as they
  /// were before the fixed step that produced this report (so an enter tells the impact speed).
  Vec3 RelativeVelocity;
  /// Total impulse the solver applied to the receiving side in this step, newton seconds.
  Vec3 Impulse;

  SceneObject& OtherObject() const;
};

}  // namespace crash
