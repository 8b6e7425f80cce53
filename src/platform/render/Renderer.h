#pragma once
// Draws a world through its main camera into the current GL framebuffer, in this order:
//   1. gather (one walk over the active objects, SceneContents): every MeshRenderer, its world box
//      from the mesh's cached bounds; objects that stay put are merged into static batches
//      (StaticBatcher); what lies outside the view, wholly past the fog's end or under kMinPixels
//      on screen is left out
//   2. the sun's shadow map, from the opaque casters inside its area (ShadowMap)
//   3. the sky over the whole screen (SkyRenderer)
//   4. opaque surfaces, nearest first so hidden pixels are rejected before they are shaded
//   5. blended surfaces, farthest first, then particles (ParticleRenderer)
// Alike submeshes (DrawItem.h) share one instanced draw call of up to kMaxInstances: in the shadow
// pass those of one mesh, on screen those of one mesh and surface. An opaque one joins the first
// of its kind, however far apart they lie; a blended one only the one drawn just before it.
// lit by the first enabled Light, with distance fog into the sky. Needs a current GL 3.3 core
// context for its whole life; headless runs never make one.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/DrawItem.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/SceneContents.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/StaticBatcher.h"
#include "platform/render/TextureLibrary.h"

namespace crash {

class World;
class Camera;
class Frustum;
struct Material;

class Renderer {
 public:
  /// Metres around the point the camera looks at that receive shadows.
  static constexpr float kShadowRadius = 20;
  /// Objects (and batches of small objects) smaller than this many pixels across are not drawn.
  static constexpr float kMinPixels = 0.75f;
  /// Most submeshes one draw call takes (the shaders' matrix arrays are this long).
  static constexpr int kMaxInstances = SceneShaders::kMaxInstances;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws one frame into a `width` × `height` pixel viewport of the default framebuffer.
  /// Without an enabled camera the frame is cleared to a neutral grey (and a warning logged once).
  void Render(const World& world, int width, int height);

  const RenderStats& LastStats() const { return m_Stats; }
  /// What this frame was drawn with (QualitySettings' level, read at the start of each frame).
  const RenderQuality& Quality() const { return m_Quality; }
  std::size_t CachedMeshCount() const { return m_Meshes.Size(); }
  const GpuMeshCache& Meshes() const { return m_Meshes; }
  StaticBatcher& Batcher() { return m_Batcher; }
  TextureLibrary& Textures() { return m_Textures; }

 private:
  struct Lighting;
  struct View;
  /// A new shadow map when its size or filtering changed, texture filtering when that did.
  void ApplyQuality(const RenderQuality& quality);
  Lighting FindLighting() const;
  void Gather(const View& view, const Frustum& lightArea);
  void AddRenderer(const MeshRenderer& renderer, const GpuMesh& gpu, const Bounds& box, const View& view,
                   const Frustum& lightArea);
  void AddBatch(const StaticBatcher::Batch& batch, const View& view, const Frustum& lightArea);
  /// Leaves out of the shadow pass the casters that lie wholly below everything else in the sun's
  /// area: they cannot shadow anything but what is under them, and nothing is.
  void DropFloorCasters(const Frustum& lightArea);
  /// Whether something of `radius` metres inside `box`, whose nearest point is `distance` metres
  /// away, can be seen at all.
  static bool Visible(const Bounds& box, float radius, float distance, const View& view);
  ShaderProgram& Surface(bool textured);
  void ApplyFrameUniforms(ShaderProgram& program, const View& view, const Lighting& lighting);
  void DrawShadows();
  void DrawSurfaces(const std::vector<DrawItem>& items, const View& view, const Lighting& lighting);
  /// Draws `items[first]` and the alike ones after it, up to kMaxInstances, in one call; returns
  /// how many it drew.
  std::size_t DrawInstances(ShaderProgram& program, const std::vector<DrawItem>& items, std::size_t first, bool shaded);

  bool m_Software;
  RenderQuality m_Quality;
  std::array<std::unique_ptr<ShaderProgram>, 6> m_SurfaceVariants;  // by textured + 2 × SurfaceShadows
  ShaderProgram m_Depth;
  SkyRenderer m_Sky;
  std::unique_ptr<ShadowMap> m_Shadows;
  GpuMeshCache m_Meshes;
  SceneContents m_Contents;
  StaticBatcher m_Batcher;
  TextureLibrary m_Textures;
  ParticleRenderer m_Particles;
  struct Candidate {
    const MeshRenderer* Renderer;
    const GpuMesh* Gpu;
    Bounds Box;  // world
  };
  std::vector<Candidate> m_Candidates;
  std::vector<DrawItem> m_Opaque;
  std::vector<DrawItem> m_Blended;
  std::vector<DrawItem> m_Casters;
  std::array<Mat4, kMaxInstances> m_Models;  // of the draw being made
  std::array<Mat4, kMaxInstances> m_NormalMatrices;
  Vec3 m_Towards;  // this frame's direction towards the sun
  RenderStats m_Stats;
  bool m_WarnedNoCamera = false;
};

}  // namespace crash
