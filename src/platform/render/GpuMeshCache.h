#pragma once
// GPU copies of CPU meshes, keyed by the shared mesh, so objects sharing a mesh share one buffer.
// A copy is made on first draw and freed once no object holds the mesh any more (Collect).
// Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Mesh.h"

namespace crash {

struct GpuMesh {
  struct Range {
    std::uint32_t First = 0;  // index offset in the element buffer
    std::uint32_t Count = 0;  // indices
  };
  GLuint VertexArray = 0;
  GLuint VertexBuffer = 0;
  GLuint IndexBuffer = 0;
  std::vector<Range> Submeshes;
};

class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  /// The GPU copy of `mesh`, uploaded on first use.
  const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  /// Frees the copies of meshes that no one holds any more.
  void Collect();
  std::size_t Size() const { return m_Entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> Source;
    GpuMesh Gpu;
  };
  static GpuMesh Upload(const Mesh& mesh);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> m_Entries;
};

}  // namespace crash
