#pragma once
// A triangle mesh on the CPU: what the renderer draws, colliders are built from and the mesh
// slicer cuts. Each submesh is a triangle list drawn with the material of the same index.
// Shared between objects through std::shared_ptr; treat a shared mesh as immutable.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Math.h"

namespace crash {

struct BoneWeights {
  std::uint8_t Bone[4] = {0, 0, 0, 0};
  float Weight[4] = {1, 0, 0, 0};
};

struct Mesh {
  std::string Name;
  std::vector<Vec3> Positions;
  std::vector<Vec3> Normals;          // one per position, or empty (the renderer computes flat normals)
  std::vector<Vec2> Uvs;              // one per position, or empty
  std::vector<BoneWeights> Skin;      // one per position for skinned meshes, else empty
  std::vector<std::vector<std::uint32_t>> Submeshes;  // triangle lists indexing Positions

  std::size_t VertexCount() const { return Positions.size(); }
  std::size_t TriangleCount() const;
  Bounds ComputeBounds() const;
  /// Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  /// All triangles of every submesh, as one index list.
  std::vector<std::uint32_t> AllIndices() const;
  /// The signed volume enclosed by the triangles (positive for a closed, outward-facing mesh).
  double Volume() const;
};

}  // namespace crash
