#pragma once
// Merges the meshes of objects that stay put into a few large world-space buffers, so a level's
// hundreds of props cost a few draws instead of one each.
//
// The render layer cannot know which objects will never move, so it watches: a renderer whose
// mesh, pose, materials and shadow setting stayed the same for kSettleFrames frames joins the batch
// of its ground cell (kCellSize metres square) and material, one batch per cell, material and
// shadow setting. A member that changes, hides or goes leaves at once: its batches are rebuilt
// without it before the frame is drawn, so the picture never shows a stale pose, and it waits
// kRejoinFrames before it may join again (a blinking or moving object stays on its own).
// Blended materials, very large objects (the ground) and very large meshes stay on their own.
//
// Per frame: Offer every drawable renderer, then Resolve, then ask IsBatched and draw the batches.
// Needs a current GL context for its whole life. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Mesh.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"

namespace crash {

class MeshRenderer;

class StaticBatcher {
 public:
  static constexpr int kSettleFrames = 3;
  static constexpr int kRejoinFrames = 120;
  static constexpr float kCellSize = 40;                    // metres
  static constexpr std::size_t kMaxMemberVertices = 20000;  // larger meshes are drawn alone

  struct Batch {
    Material Surface;
    bool CastShadows = true;
    GpuMesh Gpu;         // world-space vertices, one index range
    Bounds WorldBounds;
    float MemberRadius = 0;  // the largest member's bounding radius, metres
    std::size_t Triangles = 0;
    int Members = 0;         // submeshes merged
  };

  StaticBatcher() = default;
  ~StaticBatcher();
  StaticBatcher(const StaticBatcher&) = delete;
  StaticBatcher& operator=(const StaticBatcher&) = delete;

  /// Off: every batch is dissolved and every renderer drawn on its own.
  void SetEnabled(bool on);
  bool Enabled() const { return m_Enabled; }

  /// `renderer` is to be drawn this frame with `mesh` at `model` (covering `worldBounds`).
  void Offer(const MeshRenderer& renderer, const std::shared_ptr<const Mesh>& mesh, const Mat4& model,
             const Bounds& worldBounds);
  /// Ends the frame's offers: renderers not offered leave, changed ones leave, settled ones join,
  /// and the batches that changed are rebuilt.
  void Resolve();
  /// Whether `renderer` is drawn by a batch this frame (after Resolve).
  bool IsBatched(const MeshRenderer& renderer) const;

  template <class Fn> void ForEachBatch(Fn&& fn) const {
    for (const auto& [key, entry] : m_Batches) fn(entry.Drawn);
  }
  std::size_t BatchCount() const { return m_Batches.size(); }
  /// Renderers drawn by batches.
  std::size_t BatchedRenderers() const { return m_BatchedRenderers; }
  /// Batches rebuilt since the batcher was made.
  std::size_t Rebuilds() const { return m_Rebuilds; }

 private:
  struct Key {
    int CellX = 0, CellZ = 0;
    int MaterialId = 0;
    bool CastShadows = true;
    auto operator<=>(const Key&) const = default;
  };
  struct Member {
    const MeshRenderer* Renderer;
    std::size_t Submesh;
  };
  struct Record {
    std::shared_ptr<const Mesh> Source;
    Mat4 Model;
    std::vector<Material> Materials;
    bool CastShadows = true;
    Bounds WorldBounds;
    int StillFrames = 0;
    int SettleFrames = kSettleFrames;
    std::uint64_t SeenFrame = 0;
    std::vector<Key> Keys;  // the batches holding its submeshes; empty: drawn alone
    std::uint64_t Arrival = 0;  // when it was first offered: renderers join batches in this order
  };
  struct Entry {
    Batch Drawn;
    std::vector<Member> Members;
    bool Dirty = true;
  };

  bool Eligible(const Record& record) const;
  int MaterialId(const Material& material);
  void Join(const MeshRenderer* renderer, Record& record);
  void Leave(const MeshRenderer* renderer, Record& record);
  void Rebuild(Entry& entry);

  bool m_Enabled = true;
  std::uint64_t m_Frame = 1;
  std::unordered_map<const MeshRenderer*, Record> m_Records;
  std::map<Key, Entry> m_Batches;
  std::vector<Material> m_MaterialIds;  // id -> material
  std::size_t m_BatchedRenderers = 0;
  std::size_t m_Rebuilds = 0;
  std::uint64_t m_Arrivals = 0;
};

}  // namespace crash
