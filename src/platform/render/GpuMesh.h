#pragma once
// A mesh in GL buffers: interleaved vertices (position, normal, UV) and one index range per
// submesh, ready to draw. The buffers can be refilled in place, so a mesh that changes every frame
// (a skinned rider) keeps the same two buffers. Needs a current GL context.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

namespace crash {

struct GpuVertex {
  Vec3 Position;
  Vec3 Normal;
  Vec2 Uv;
};

/// Vertices and indices as the GPU takes them, one index range per submesh.
struct GpuMeshData {
  struct Range {
    std::uint32_t First = 0;  // index offset in the element buffer
    std::uint32_t Count = 0;  // indices
  };
  std::vector<GpuVertex> Vertices;
  std::vector<std::uint32_t> Indices;
  std::vector<Range> Submeshes;

  /// The mesh's data. A mesh without normals is drawn flat: each triangle gets its own corners
  /// carrying the face normal.
  static GpuMeshData FromMesh(const Mesh& mesh);
  /// Appends submesh `submesh` of `mesh` moved by `transform` (normals by its inverse transpose)
  /// to the last range, creating the first range when there is none.
  void AppendTransformed(const Mesh& mesh, std::size_t submesh, const Mat4& transform);
};

struct GpuMesh {
  using Range = GpuMeshData::Range;
  GLuint VertexArray = 0;
  GLuint VertexBuffer = 0;
  GLuint IndexBuffer = 0;
  std::size_t VertexBytes = 0;  // buffer capacities
  std::size_t IndexBytes = 0;
  std::vector<Range> Submeshes;
  Bounds LocalBounds;  // of the positions, in the mesh's own space

  /// New buffers holding `data`.
  static GpuMesh Upload(const GpuMeshData& data, const Bounds& bounds);
  /// Refills the buffers with `data`, growing them only when it does not fit.
  void Update(const GpuMeshData& data, const Bounds& bounds);
  void Free();
};

}  // namespace crash
