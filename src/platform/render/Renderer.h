#pragma once
// Draws a world through its main camera into the current GL framebuffer: the sun's shadow map,
// the sky gradient, then every active MeshRenderer (opaque first, then blended ones back to
// front), lit by the first enabled Light with distance fog into the sky. Needs a current GL 3.3
// core context for its whole life; headless runs never make one.

#include <cstddef>
#include <vector>

#include "platform/render/GpuMeshCache.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace crash {

class World;
class Camera;
struct Material;

struct RenderStats {
  int DrawCalls = 0;         // every draw of the frame, the shadow pass included
  std::size_t Triangles = 0; // drawn to the screen
};

class Renderer {
 public:
  /// Metres around the point the camera looks at that receive shadows.
  static constexpr float kShadowRadius = 30;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws one frame into a `width` × `height` pixel viewport of the default framebuffer.
  /// Without an enabled camera the frame is cleared to a neutral grey (and a warning logged once).
  void Render(const World& world, int width, int height);

  const RenderStats& LastStats() const { return m_Stats; }
  std::size_t CachedMeshCount() const { return m_Meshes.Size(); }

 private:
  struct Lighting;
  struct DrawItem;
  Lighting FindLighting(const World& world) const;
  void Gather(const World& world, const Camera& camera);
  void DrawShadows(const Camera& camera, const Lighting& lighting);
  void DrawSky(const Camera& camera, const Lighting& lighting, const Mat4& viewProjection);
  void DrawSurfaces(const Camera& camera, const Lighting& lighting, const Mat4& viewProjection);
  void ApplySky(ShaderProgram& program, const Camera& camera, const Lighting& lighting);
  void DrawItemWith(ShaderProgram& program, const DrawItem& item, bool shaded);

  ShaderProgram m_Surface;
  ShaderProgram m_Depth;
  ShaderProgram m_Sky;
  ShadowMap m_Shadows;
  GpuMeshCache m_Meshes;
  GLuint m_EmptyVertexArray = 0;  // core profile needs a bound array even for the sky's id-only triangle
  std::vector<DrawItem> m_Opaque;
  std::vector<DrawItem> m_Blended;
  RenderStats m_Stats;
  bool m_WarnedNoCamera = false;
};

}  // namespace crash
