#pragma once
// The sun's shadow map: a depth picture of the scene seen from the sun, over a square of
// `Radius` metres around a focus point (ahead of the camera). Surfaces compare their depth with
// it to know whether the sun reaches them.
//
// Two maps take turns: a frame draws the map the next frame will read and reads the one the last
// frame drew (with the light transform it was drawn with, so still things are shadowed exactly and
// moving ones one frame late). Reading a map in the frame that draws it would make a rasteriser
// that runs on the CPU finish the whole depth pass before it could start on the picture. The first
// frame, with no map from before, reads the map it draws.
// Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include "platform/engine/Math.h"

namespace crash {

class ShadowMap {
 public:
  /// `size` texels square.
  explicit ShadowMap(int size = 1024);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool IsValid() const { return m_Maps[0].Framebuffer != 0 && m_Maps[1].Framebuffer != 0; }
  /// Starts a frame: the map drawn last frame becomes the one read, the other one is drawn.
  void BeginFrame() { m_Drawn = 1 - m_Drawn; }
  /// Aims the map drawn this frame: the area of `radius` metres around `focus`, lit from
  /// `towardsSun`. The area moves in whole texels so shadow edges do not crawl as the camera moves.
  void Aim(Vec3 focus, Vec3 towardsSun, float radius);
  /// World space to the clip space of the map drawn this frame (what its casters are culled by).
  const Mat4& LightViewProjection() const { return m_Maps[m_Drawn].LightViewProjection; }
  /// The same for the map surfaces read this frame.
  const Mat4& SampledLightViewProjection() const { return m_Maps[Sampled()].LightViewProjection; }
  /// Binds the framebuffer and viewport of the map drawn this frame and clears it; the casters
  /// are drawn next.
  void BeginDepthPass();
  /// Binds the depth texture surfaces read this frame (as a comparison sampler) to unit `unit`.
  void BindTexture(int unit) const;
  int Size() const { return m_Size; }

 private:
  struct Map {
    GLuint Framebuffer = 0;
    GLuint Depth = 0;
    Mat4 LightViewProjection;
    bool Drawn = false;
  };
  void Create(Map& map);
  /// The map read this frame: last frame's, or in the very first frame the only one there is.
  int Sampled() const { return m_Maps[1 - m_Drawn].Drawn ? 1 - m_Drawn : m_Drawn; }

  int m_Size;
  Map m_Maps[2];
  int m_Drawn = 0;  // the map drawn this frame
};

}  // namespace crash
