#pragma once
// GPU copies of CPU meshes, keyed by the shared mesh, so objects sharing a mesh share one buffer.
// A copy is made on first draw and freed once no one holds the mesh any more (Collect).
//
// An owner (the MeshFilter) that swaps in a new mesh while no one holds its old one any more — a
// skinned model writes a fresh pose every frame — gets its old buffers refilled in place rather
// than a new pair, so a mesh changing every frame costs no GPU allocations.
// Needs a current GL context for its whole life.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "platform/engine/Mesh.h"
#include "platform/render/GpuMesh.h"

namespace crash {

class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  /// The GPU copy of `mesh`, uploaded on first use; `owner` (may be null) is what holds the
  /// mesh, so its next mesh can take over these buffers.
  const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh, const void* owner = nullptr);
  /// Frees the copies of meshes that no one holds any more.
  void Collect();
  /// Meshes on the GPU.
  std::size_t Size() const { return m_Entries.size(); }
  /// Bytes of vertex and index buffers held.
  std::size_t BufferBytes() const;
  /// Buffers made since the cache was created (refills do not count).
  std::size_t Uploads() const { return m_Uploads; }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> Source;
    GpuMesh Gpu;
  };
  /// The entry `owner` used last, when no one holds its mesh any more; else null.
  Entry* ReusableEntryOf(const void* owner);

  std::unordered_map<const Mesh*, Entry> m_Entries;
  std::unordered_map<const void*, const Mesh*> m_LastMeshOf;  // owner -> key of its last entry
  std::size_t m_Uploads = 0;
};

}  // namespace crash
