#pragma once
// The mesh slicer: cuts a triangle mesh by a plane into two closed hulls. Triangles are clipped
// against the plane and each closed loop of the cut is capped, so both halves stay watertight
// (a rigid body can take their convex hulls, a renderer draws them without holes).
//
// Everything is in the mesh's own (local) coordinates: the caller turns a world plane into the
// mesh's space first. Main thread or any thread: the function touches nothing but its arguments.

#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

namespace crash {

struct SliceResult {
  /// The part on the side the plane normal points to; null when the plane misses the mesh.
  std::shared_ptr<Mesh> Upper;
  /// The part on the other side; null when the plane misses the mesh.
  std::shared_ptr<Mesh> Lower;
  /// True when the plane crosses the mesh and both hulls were made.
  bool Cut = false;
};

/// Cuts `mesh` by the plane through `planePoint` with normal `planeNormal` (need not be
/// normalised). Each hull keeps the source submeshes (same indices, so the same materials) and
/// puts its cap triangles in submesh `capMaterialIndex`: an existing submesh, or, when the index
/// equals the source's submesh count, a new last one (the cross-section material's slot); a
/// larger index adds empty submeshes before it. Each half keeps the source's normals and UVs
/// (interpolated along cut edges); the caps get the plane's normal, facing out of each half, and
/// UVs projected in metres. Bone weights are not carried over: the halves are static meshes.
/// When the source is closed, both halves are closed. Where the plane passes exactly through
/// vertices (within a hundred-thousandth of the mesh's size) they count as above it.
SliceResult SliceMesh(const Mesh& mesh, Vec3 planePoint, Vec3 planeNormal, int capMaterialIndex);

}  // namespace crash
