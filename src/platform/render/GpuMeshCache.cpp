#include "platform/render/GpuMeshCache.h"

namespace crash {
namespace {

struct Vertex {
  Vec3 Position;
  Vec3 Normal;
  Vec2 Uv;
};

// Interleaved vertices and per-submesh index lists. A mesh without normals is drawn flat: each
// triangle gets its own corners carrying the face normal.
void BuildVertices(const Mesh& mesh, std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
                   std::vector<GpuMesh::Range>& ranges) {
  const bool smooth = mesh.Normals.size() == mesh.Positions.size();
  const bool hasUvs = mesh.Uvs.size() == mesh.Positions.size();
  if (smooth) {
    for (std::size_t i = 0; i < mesh.Positions.size(); ++i)
      vertices.push_back({mesh.Positions[i], mesh.Normals[i], hasUvs ? mesh.Uvs[i] : Vec2{}});
  }
  for (const auto& submesh : mesh.Submeshes) {
    GpuMesh::Range range{static_cast<std::uint32_t>(indices.size()), 0};
    for (std::size_t t = 0; t + 2 < submesh.size(); t += 3) {
      if (smooth) {
        indices.insert(indices.end(), {submesh[t], submesh[t + 1], submesh[t + 2]});
        continue;
      }
      const Vec3 a = mesh.Positions[submesh[t]], b = mesh.Positions[submesh[t + 1]], c = mesh.Positions[submesh[t + 2]];
      const Vec3 normal = Cross(b - a, c - a).Normalized();
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t source = submesh[t + k];
        indices.push_back(static_cast<std::uint32_t>(vertices.size()));
        vertices.push_back({mesh.Positions[source], normal, hasUvs ? mesh.Uvs[source] : Vec2{}});
      }
    }
    range.Count = static_cast<std::uint32_t>(indices.size()) - range.First;
    ranges.push_back(range);
  }
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, entry] : m_Entries) Free(entry.Gpu);
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  auto it = m_Entries.find(mesh.get());
  // A new mesh may reuse a freed mesh's address: the weak pointer tells them apart.
  if (it != m_Entries.end() && it->second.Source.lock() != mesh) {
    Free(it->second.Gpu);
    m_Entries.erase(it);
    it = m_Entries.end();
  }
  if (it == m_Entries.end()) it = m_Entries.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first;
  return it->second.Gpu;
}

void GpuMeshCache::Collect() {
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    if (it->second.Source.expired()) {
      Free(it->second.Gpu);
      it = m_Entries.erase(it);
    } else {
      ++it;
    }
  }
}

GpuMesh GpuMeshCache::Upload(const Mesh& mesh) {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  GpuMesh gpu;
  BuildVertices(mesh, vertices, indices, gpu.Submeshes);

  glGenVertexArrays(1, &gpu.VertexArray);
  glBindVertexArray(gpu.VertexArray);
  glGenBuffers(1, &gpu.VertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.IndexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.IndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, Position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, Normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, Uv)));
  glBindVertexArray(0);
  return gpu;
}

void GpuMeshCache::Free(GpuMesh& gpu) {
  glDeleteBuffers(1, &gpu.VertexBuffer);
  glDeleteBuffers(1, &gpu.IndexBuffer);
  glDeleteVertexArrays(1, &gpu.VertexArray);
  gpu = {};
}

}  // namespace crash
