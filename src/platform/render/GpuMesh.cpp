/*
 * Turns meshes into vertices and 32-bit indices on the CPU, then keeps them in GL buffers.
 * FromMesh opens a range per submesh, while AppendTransformed extends the last range, so repeated
 * calls can bake several pieces into one batch. Upload creates the GL objects and leaves the
 * filling to Update, which can run again with new data. The GpuMesh methods here need a current GL
 * context.
 */
#include "platform/render/GpuMesh.h"

namespace crash {
namespace {

Vec3 TransformNormal(const Mat4& inverseTranspose, Vec3 n) {
  const Vec3 t = inverseTranspose.TransformVector(n);
  const float length = t.Length();
  // A normal that collapses to zero length is returned untransformed rather than divided by zero.
  return length > 0 ? t * (1.0f / length) : n;
}

// Expects the vertex array and vertex buffer to be bound already: each pointer call records the
// current GL_ARRAY_BUFFER in the current vertex array.
void SetAttributes() {
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, Uv)));
}

// Fills the bound buffer with `bytes`, reallocating only when its capacity is too small.
void Fill(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
  // Capacity only grows. Smaller data overwrites the front and leaves old bytes behind it, beyond
  // the new ranges.
  if (bytes > capacity) {
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_DYNAMIC_DRAW);
    capacity = bytes;
  } else if (bytes > 0) {
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }
}

}  // namespace

GpuMeshData GpuMeshData::FromMesh(const Mesh& mesh) {
  GpuMeshData data;
  for (std::size_t s = 0; s < mesh.Submeshes.size(); ++s) {
    // The range starts at the current end of the indices; AppendTransformed fills in its count.
    data.Submeshes.push_back({static_cast<std::uint32_t>(data.Indices.size()), 0});
    data.AppendTransformed(mesh, s, Mat4::Identity());
  }
  return data;
}

void GpuMeshData::AppendTransformed(const Mesh& mesh, std::size_t submesh, const Mat4& transform) {
  if (Submeshes.empty()) Submeshes.push_back({static_cast<std::uint32_t>(Indices.size()), 0});
  const bool smooth = mesh.Normals.size() == mesh.Positions.size();
  const bool hasUvs = mesh.Uvs.size() == mesh.Positions.size();
  // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
  const Mat4 normalTransform = transform.Inverse().Transposed();
  const std::vector<std::uint32_t>& triangles = mesh.Submeshes[submesh];
  if (smooth) {
    // Only the corners this submesh uses, so a batch of one submesh carries no stray vertices.
    std::vector<std::uint32_t> remap(mesh.Positions.size(), UINT32_MAX);
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t source = triangles[t + k];
        // UINT32_MAX marks a source vertex not yet emitted. The table lasts for one call, so two
        // submeshes using the same vertex each get a copy.
        if (remap[source] == UINT32_MAX) {
          remap[source] = static_cast<std::uint32_t>(Vertices.size());
          Vertices.push_back({transform.TransformPoint(mesh.Positions[source]),
                              TransformNormal(normalTransform, mesh.Normals[source]), hasUvs ? mesh.Uvs[source] : Vec2{}});
        }
        Indices.push_back(remap[source]);
      }
  } else {
    // Without a normal per position, each corner gets its own vertex with the face's normal, so
    // edges stay sharp: a quad of two triangles makes 6 vertices, not 4. The loop bound drops an
    // incomplete last triangle.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
      Vec3 corners[3];
      for (int k = 0; k < 3; ++k) corners[k] = transform.TransformPoint(mesh.Positions[triangles[t + k]]);
      const Vec3 normal = Cross(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t source = triangles[t + k];
        Indices.push_back(static_cast<std::uint32_t>(Vertices.size()));
        Vertices.push_back({corners[k], normal, hasUvs ? mesh.Uvs[source] : Vec2{}});
      }
    }
  }
  // Counted from First, so it covers earlier appends too: with First 6 and 18 indices now, Count
  // is 12.
  Submeshes.back().Count = static_cast<std::uint32_t>(Indices.size()) - Submeshes.back().First;
}

GpuMesh GpuMesh::Upload(const GpuMeshData& data, const Bounds& bounds) {
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.VertexArray);
  glGenBuffers(1, &gpu.VertexBuffer);
  glGenBuffers(1, &gpu.IndexBuffer);
  glBindVertexArray(gpu.VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.VertexBuffer);
  // The bound vertex array remembers this binding, so Update gets the index buffer back by binding
  // the vertex array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.IndexBuffer);
  SetAttributes();
  gpu.Update(data, bounds);
  return gpu;
}

void GpuMesh::Update(const GpuMeshData& data, const Bounds& bounds) {
  glBindVertexArray(VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
  Fill(GL_ARRAY_BUFFER, VertexBytes, data.Vertices.data(), data.Vertices.size() * sizeof(GpuVertex));
  Fill(GL_ELEMENT_ARRAY_BUFFER, IndexBytes, data.Indices.data(), data.Indices.size() * sizeof(std::uint32_t));
  // Unbinding keeps later index buffer bindings elsewhere from altering this vertex array.
  glBindVertexArray(0);
  Submeshes = data.Submeshes;
  LocalBounds = bounds;
}

void GpuMesh::Free() {
  glDeleteBuffers(1, &VertexBuffer);
  glDeleteBuffers(1, &IndexBuffer);
  glDeleteVertexArrays(1, &VertexArray);
  *this = {};
}

}  // namespace crash
