#pragma once
// The closed loops of a plane cut through a mesh: the mesh slicer hands over one directed
// segment per triangle the plane crosses, and this joins them into loops.
//
// Segments are given in the plane's own 2D frame (metres). Their ends are welded: ends closer
// than the tolerance are one point, and the first end seen gives the point its place (so the
// caps built on the loops meet the cut triangles exactly). Each segment is used once; where more
// than one segment leaves a point (two loops touching there), the loop takes the sharpest left
// turn, which keeps touching loops apart. A chain that cannot be closed (the mesh was open where
// the plane crossed it) is closed straight from its last point to its first.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace crash {

struct CutSegment {
  Vec2 From;
  Vec2 To;
};

struct CutLoopSet {
  /// The welded points, in the order first seen.
  std::vector<Vec2> Points;
  /// For each point, the index of the segment end that gave it its place (segment × 2, + 1 for To).
  std::vector<std::uint32_t> Origin;
  /// Each loop as point indices in the segments' direction, at least three points each.
  std::vector<std::vector<std::uint32_t>> Loops;
};

class CutLoops {
 public:
  /// Welds the segments' ends within `tolerance` metres and chains them into loops; segments
  /// whose ends weld together are dropped.
  static CutLoopSet Build(const std::vector<CutSegment>& segments, float tolerance);
};

}  // namespace crash
