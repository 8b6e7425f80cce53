/*
 * Follows each offered renderer in a Record and merges the settled ones into world-space buffers
 * keyed by ground cell, material and shadow setting. Offer compares a renderer with its Record and
 * takes it out of its batches on a change; Resolve drops renderers not offered this frame, joins
 * the eligible ones and rebuilds the dirty batches. A Record's Keys and the batches' Members
 * mirror each other, so Join and Leave must update both. Members hold only a renderer pointer and
 * a submesh number, so Rebuild reads mesh and pose from the Record.
 */
#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/MeshRenderer.h"

namespace crash {
namespace {

// Compares bits, so 0.0 and -0.0 differ: at worst an unmoved object counts as changed.
bool SameMatrix(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// Submeshes past the end of the list share its last material: with two materials, submesh 3 gets
// index 1.
const Material& MaterialOf(const std::vector<Material>& materials, std::size_t submesh) {
  static const Material kDefault;
  if (materials.empty()) return kDefault;
  return materials[std::min(submesh, materials.size() - 1)];
}

float Radius(const Bounds& b) { return b.Extents().Length(); }

}  // namespace

StaticBatcher::~StaticBatcher() {
  for (auto& [key, entry] : m_Batches) entry.Drawn.Gpu.Free();
}

void StaticBatcher::SetEnabled(bool on) {
  if (m_Enabled == on) return;
  m_Enabled = on;
  if (on) return;
  for (auto& [key, entry] : m_Batches) entry.Drawn.Gpu.Free();
  m_Batches.clear();
  m_Records.clear();
  m_BatchedRenderers = 0;
}

void StaticBatcher::Offer(const MeshRenderer& renderer, const std::shared_ptr<const Mesh>& mesh, const Mat4& model,
                          const Bounds& worldBounds) {
  if (!m_Enabled) return;
  const auto [it, arrived] = m_Records.try_emplace(&renderer);
  Record& r = it->second;
  if (arrived) r.Arrival = ++m_Arrivals;
  const bool changed = r.Source != mesh || !SameMatrix(r.Model, model) || r.Materials != renderer.Materials ||
                       r.CastShadows != renderer.CastShadows;
  if (changed) {
    if (!r.Keys.empty()) Leave(&renderer, r);
    r.Source = mesh;
    r.Model = model;
    r.Materials = renderer.Materials;
    r.CastShadows = renderer.CastShadows;
    r.StillFrames = 0;
  } else {
    // The offer that first brings a mesh sets the count to 0, so with kSettleFrames at 3 a still
    // renderer can join in the Resolve after its fourth offer.
    ++r.StillFrames;
  }
  r.WorldBounds = worldBounds;
  r.SeenFrame = m_Frame;
}

bool StaticBatcher::Eligible(const Record& r) const {
  if (r.StillFrames < r.SettleFrames || !r.Source || r.Source->VertexCount() > kMaxMemberVertices) return false;
  const Vec3 size = r.WorldBounds.Size();
  // Height is not limited, since cells divide only the ground plane.
  if (size.x > kCellSize || size.z > kCellSize) return false;
  for (std::size_t s = 0; s < r.Source->Submeshes.size(); ++s)
    if (MaterialOf(r.Materials, s).IsBlended()) return false;
  return true;
}

// Ids are positions in m_MaterialIds, which only grows, so an id held in a Key stays valid.
int StaticBatcher::MaterialId(const Material& material) {
  const auto it = std::find(m_MaterialIds.begin(), m_MaterialIds.end(), material);
  if (it != m_MaterialIds.end()) return static_cast<int>(it - m_MaterialIds.begin());
  m_MaterialIds.push_back(material);
  return static_cast<int>(m_MaterialIds.size()) - 1;
}

void StaticBatcher::Join(const MeshRenderer* renderer, Record& r) {
  const Vec3 c = r.WorldBounds.Center();
  // Floor, not a plain cast, which rounds towards zero: x = -10 gives cell -1, where a cast would
  // give 0 and mix both sides of the origin.
  const int cellX = static_cast<int>(std::floor(c.x / kCellSize));
  const int cellZ = static_cast<int>(std::floor(c.z / kCellSize));
  for (std::size_t s = 0; s < r.Source->Submeshes.size(); ++s) {
    if (r.Source->Submeshes[s].size() < 3) continue;
    const Key key{cellX, cellZ, MaterialId(MaterialOf(r.Materials, s)), r.CastShadows};
    Entry& entry = m_Batches[key];
    entry.Members.push_back({renderer, s});
    entry.Dirty = true;
    // Two submeshes with one material make two Members but one key, so Leave visits each batch
    // once.
    if (std::find(r.Keys.begin(), r.Keys.end(), key) == r.Keys.end()) r.Keys.push_back(key);
  }
  if (!r.Keys.empty()) ++m_BatchedRenderers;
}

// Call only while Keys is not empty: the unsigned renderer count drops by one regardless. Emptied
// batches stay until Resolve erases them.
void StaticBatcher::Leave(const MeshRenderer* renderer, Record& r) {
  for (const Key& key : r.Keys) {
    Entry& entry = m_Batches.at(key);
    std::erase_if(entry.Members, [renderer](const Member& m) { return m.Renderer == renderer; });
    entry.Dirty = true;
  }
  r.Keys.clear();
  r.SettleFrames = kRejoinFrames;
  r.StillFrames = 0;
  --m_BatchedRenderers;
}

void StaticBatcher::Rebuild(Entry& entry) {
  GpuMeshData data;
  Batch& batch = entry.Drawn;
  batch.MemberRadius = 0;
  bool first = true;
  for (const Member& m : entry.Members) {
    const Record& r = m_Records.at(m.Renderer);
    data.AppendTransformed(*r.Source, m.Submesh, r.Model);
    if (first) batch.WorldBounds = r.WorldBounds;
    batch.WorldBounds.Encapsulate(r.WorldBounds.Min);
    batch.WorldBounds.Encapsulate(r.WorldBounds.Max);
    batch.MemberRadius = std::max(batch.MemberRadius, Radius(r.WorldBounds));
    first = false;
  }
  if (batch.Gpu.VertexArray)
    batch.Gpu.Update(data, batch.WorldBounds);
  else
    batch.Gpu = GpuMesh::Upload(data, batch.WorldBounds);
  batch.Triangles = data.Indices.size() / 3;
  batch.Members = static_cast<int>(entry.Members.size());
  entry.Dirty = false;
  ++m_Rebuilds;
}

void StaticBatcher::Resolve() {
  if (!m_Enabled) return;
  // Joining in arrival order, not the map's (which follows addresses), builds the same batches
  // with their triangles in the same order in every run, so identical runs draw identical frames.
  std::vector<std::pair<const MeshRenderer*, Record*>> joining;
  for (auto it = m_Records.begin(); it != m_Records.end();) {
    if (it->second.SeenFrame != m_Frame) {
      // Leave comes before the erase, or batches would keep Members whose Record Rebuild cannot
      // find.
      if (!it->second.Keys.empty()) Leave(it->first, it->second);
      it = m_Records.erase(it);
      continue;
    }
    if (it->second.Keys.empty() && Eligible(it->second)) joining.emplace_back(it->first, &it->second);
    ++it;
  }
  std::sort(joining.begin(), joining.end(), [](const auto& a, const auto& b) { return a.second->Arrival < b.second->Arrival; });
  for (const auto& [renderer, record] : joining) Join(renderer, *record);
  // Runs after all leaving and joining, so a batch touched several times is rebuilt once.
  for (auto it = m_Batches.begin(); it != m_Batches.end();) {
    Entry& entry = it->second;
    if (entry.Members.empty()) {
      entry.Drawn.Gpu.Free();
      it = m_Batches.erase(it);
      continue;
    }
    if (entry.Dirty) {
      entry.Drawn.Surface = m_MaterialIds[static_cast<std::size_t>(it->first.MaterialId)];
      entry.Drawn.CastShadows = it->first.CastShadows;
      Rebuild(entry);
    }
    ++it;
  }
  ++m_Frame;
}

bool StaticBatcher::IsBatched(const MeshRenderer& renderer) const {
  const auto it = m_Records.find(&renderer);
  return it != m_Records.end() && !it->second.Keys.empty();
}

}  // namespace crash
