#pragma once
// Surface properties of a collider. Two touching colliders use the average of their values.

namespace crash {

struct PhysicsMaterial {
  /// Coulomb friction coefficient, 0 (ice) and up.
  float Friction = 0.6f;
  /// Restitution, 0 (no bounce) to 1 (keeps all its speed).
  float Bounciness = 0.0f;
};

}  // namespace crash
