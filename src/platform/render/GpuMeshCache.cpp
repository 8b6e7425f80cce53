/*
 * Finds the GL buffers of a mesh by its address and settles a miss by refilling the entry at that
 * address, taking over the buffers of the owner's expired mesh, or uploading new ones. Weak
 * pointers tell whether an entry still belongs to a living mesh. Get records each owner's latest
 * key, and Collect drops the expired entries and then the owner records that point to them.
 */
#include "platform/render/GpuMeshCache.h"

namespace crash {

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, entry] : m_Entries) entry.Gpu.Free();
}

GpuMeshCache::Entry* GpuMeshCache::ReusableEntryOf(const void* owner) {
  if (!owner) return nullptr;
  const auto last = m_LastMeshOf.find(owner);
  if (last == m_LastMeshOf.end()) return nullptr;
  // The key can be gone: when two owners shared a mesh, the first to swap has already moved the
  // entry away.
  const auto it = m_Entries.find(last->second);
  return it != m_Entries.end() && it->second.Source.expired() ? &it->second : nullptr;
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh, const void* owner) {
  auto it = m_Entries.find(mesh.get());
  if (it != m_Entries.end() && it->second.Source.lock() == mesh) {
    if (owner) m_LastMeshOf[owner] = mesh.get();
    return it->second.Gpu;
  }
  const GpuMeshData data = GpuMeshData::FromMesh(*mesh);
  const Bounds bounds = mesh->ComputeBounds();
  if (it != m_Entries.end()) {
    // A new mesh at a freed mesh's address: the weak pointer tells them apart; the buffers stay.
    it->second.Source = mesh;
    it->second.Gpu.Update(data, bounds);
  } else if (Entry* reusable = ReusableEntryOf(owner)) {
    // Copies the buffer names before the erase destroys the entry; GpuMesh has no destructor, so
    // the GL buffers survive.
    GpuMesh gpu = reusable->Gpu;
    m_Entries.erase(m_LastMeshOf[owner]);
    gpu.Update(data, bounds);
    it = m_Entries.emplace(mesh.get(), Entry{mesh, gpu}).first;
  } else {
    it = m_Entries.emplace(mesh.get(), Entry{mesh, GpuMesh::Upload(data, bounds)}).first;
    ++m_Uploads;
  }
  if (owner) m_LastMeshOf[owner] = mesh.get();
  return it->second.Gpu;
}

void GpuMeshCache::Collect() {
  for (auto it = m_Entries.begin(); it != m_Entries.end();) {
    if (it->second.Source.expired()) {
      it->second.Gpu.Free();
      it = m_Entries.erase(it);
    } else {
      ++it;
    }
  }
  // Runs after the entries are erased, as it keeps only owners whose key is still present.
  std::erase_if(m_LastMeshOf, [this](const auto& owned) { return !m_Entries.count(owned.second); });
}

std::size_t GpuMeshCache::BufferBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, entry] : m_Entries) bytes += entry.Gpu.VertexBytes + entry.Gpu.IndexBytes;
  return bytes;
}

}  // namespace crash
