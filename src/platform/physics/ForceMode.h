#pragma once
// How a force or torque handed to a rigid body is applied.

namespace crash {

enum class ForceMode {
  /// Newtons (newton metres for torque), spread over the next fixed step; depends on mass.
  Force,
  /// Metres per second squared (radians per second squared), spread over the next fixed step;
  /// independent of mass.
  Acceleration,
  /// Newton seconds (newton metre seconds), applied at once; depends on mass.
  Impulse,
  /// Metres per second (radians per second), applied at once; independent of mass.
  VelocityChange,
};

}  // namespace crash
