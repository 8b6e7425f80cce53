#pragma once
// Triangulation of simple 2D polygons (convex or concave, no holes, no self-crossing), by ear
// clipping. Used for the caps of extruded outlines.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace crash {

class PolygonTriangulation {
 public:
  /// Twice the signed area: positive for a counter-clockwise outline (x right, y up).
  static float SignedDoubleArea(const std::vector<Vec2>& outline);

  /// The outline without repeated points (closing point included) and without points that lie
  /// on the straight line between their neighbours; those add no area and break ear clipping.
  static std::vector<Vec2> Simplify(const std::vector<Vec2>& outline);

  /// Triangles indexing `outline`, each counter-clockwise, covering the polygon exactly once.
  /// The outline may be given in either direction. Empty when it has fewer than three corners or
  /// crosses or touches itself. Pass a Simplify-ed outline: repeated points count as touching.
  static std::vector<std::array<std::uint32_t, 3>> Triangulate(const std::vector<Vec2>& outline);
};

}  // namespace crash
