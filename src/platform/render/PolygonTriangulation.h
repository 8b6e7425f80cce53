#pragma once
// Triangulation of 2D polygons by ear clipping, the one the game has: the caps of extruded
// outlines (one simple outline) and the caps that close a sliced mesh (loops of a plane cut).

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace crash {

class PolygonTriangulation {
 public:
  using Triangle = std::array<std::uint32_t, 3>;

  /// Twice the signed area: positive for a counter-clockwise outline (x right, y up).
  static float SignedDoubleArea(const std::vector<Vec2>& outline);

  /// The outline without repeated points (closing point included) and without points that lie
  /// on the straight line between their neighbours; those add no area and break ear clipping.
  static std::vector<Vec2> Simplify(const std::vector<Vec2>& outline);

  /// Triangles indexing `outline`, each counter-clockwise, covering the polygon exactly once.
  /// The outline may be given in either direction. Empty when it has fewer than three corners or
  /// crosses or touches itself. Pass a Simplify-ed outline: repeated points count as touching.
  static std::vector<Triangle> Triangulate(const std::vector<Vec2>& outline);

  /// Triangles indexing `points`, covering every loop of `loops` (indices into `points`), for
  /// the loops of a plane cut:
  ///
  /// A counter-clockwise loop is an outline; a clockwise loop inside one is a hole in the
  /// smallest outline around it and is joined to it by a bridge before clipping. A clockwise
  /// loop inside no outline (a mesh turned inside out there) is triangulated on its own. Every
  /// loop point is used as given, straight corners included: the cut triangles meet the cap at
  /// those points, and dropping one would open a crack. Each triangle winds the way its loop does.
  ///
  /// When a loop is not simple (crossing itself after welding), clipping still finishes and uses
  /// every point, with some triangles overlapping or of no area, so the half stays closed.
  static std::vector<Triangle> TriangulateLoops(const std::vector<Vec2>& points,
                                                const std::vector<std::vector<std::uint32_t>>& loops);
};

}  // namespace crash
