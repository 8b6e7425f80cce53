/*
 * Keeps a box as its lowest and highest corner and derives centre, size and half-size from them on
 * request.
 */
#pragma once
// An axis-aligned box, in whatever space its points were given in.

#include <algorithm>

#include "platform/engine/Math.h"

namespace crash {

struct Bounds {
  Vec3 Min{0, 0, 0};
  Vec3 Max{0, 0, 0};

  Vec3 Center() const { return (Min + Max) * 0.5f; }
  Vec3 Size() const { return Max - Min; }
  Vec3 Extents() const { return Size() * 0.5f; }
  bool Contains(Vec3 p) const {
    return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y && p.z >= Min.z && p.z <= Max.z;
  }
  // A default box is the origin point, so growing one keeps the origin inside.
  void Encapsulate(Vec3 p) {
    Min = {std::min(Min.x, p.x), std::min(Min.y, p.y), std::min(Min.z, p.z)};
    Max = {std::max(Max.x, p.x), std::max(Max.y, p.y), std::max(Max.z, p.z)};
  }
  // On one axis, centre 1 and size 4 give -1 to 3.
  static Bounds FromCenterSize(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }
};

}  // namespace crash
