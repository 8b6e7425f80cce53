#pragma once
// Small geometry helpers shared by the collider shapes.

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace crash {

inline Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float MaxComponent(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

/// The collision margin the physics engine keeps around a shape, limited so that small shapes
/// keep their size (metres).
inline float MarginFor(float smallestHalfExtent) { return std::min(0.04f, 0.2f * smallestHalfExtent); }

/// The point of triangle (a, b, c) nearest to p.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

}  // namespace crash
