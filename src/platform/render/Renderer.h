#pragma once
// Draws a world through its main camera into the current GL framebuffer: the sky gradient, then
// every active MeshRenderer (opaque first, then blended ones back to front), lit by the first
// enabled Light with distance fog into the sky. Needs a current GL 3.3 core context for its
// whole life; headless runs never make one.

#include <cstddef>
#include <memory>

#include "platform/render/GpuMeshCache.h"
#include "platform/render/ShaderProgram.h"

namespace crash {

class World;
class Camera;

struct RenderStats {
  int DrawCalls = 0;
  std::size_t Triangles = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws one frame into a `width` × `height` pixel viewport. Without an enabled camera the
  /// frame is cleared to a neutral grey (and a warning logged once).
  void Render(const World& world, int width, int height);

  const RenderStats& LastStats() const { return m_Stats; }
  std::size_t CachedMeshCount() const { return m_Meshes.Size(); }

 private:
  struct Lighting;
  Lighting FindLighting(const World& world) const;
  void ApplySky(ShaderProgram& program, const Camera& camera, const Lighting& lighting);
  void DrawSky(const Camera& camera, const Lighting& lighting, const Mat4& viewProjection);
  void DrawObjects(const World& world, const Camera& camera, const Lighting& lighting, const Mat4& viewProjection);

  ShaderProgram m_Surface;
  ShaderProgram m_Sky;
  GpuMeshCache m_Meshes;
  GLuint m_EmptyVertexArray = 0;  // core profile needs a bound array even for the sky's id-only triangle
  RenderStats m_Stats;
  bool m_WarnedNoCamera = false;
};

}  // namespace crash
