#pragma once
// Triangulation of the loops of a plane cut into the cap that closes each half. Ear clipping in
// the plane's 2D frame, for convex and concave loops, several at once and loops with holes.
//
// A counter-clockwise loop is an outline; a clockwise loop inside one is a hole in the smallest
// outline around it and is joined to it by a bridge before clipping. A clockwise loop inside no
// outline (a mesh turned inside out there) is triangulated on its own. Every loop point is used
// as given, straight corners included: the cut triangles meet the cap at those points, and
// dropping one would open a crack. Each triangle winds the way its loop does.
//
// When a loop is not simple (crossing itself after welding), clipping still finishes and uses
// every point, with some triangles overlapping or of no area, so the half stays closed.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace crash {

class CapTriangulation {
 public:
  using Triangle = std::array<std::uint32_t, 3>;

  /// Triangles indexing `points`, covering every loop of `loops` (indices into `points`).
  static std::vector<Triangle> Triangulate(const std::vector<Vec2>& points,
                                           const std::vector<std::vector<std::uint32_t>>& loops);
};

}  // namespace crash
