#pragma once
// The sun's shadow map: a depth picture of the scene seen from the sun, over a square of
// `Radius` metres around a focus point (ahead of the camera). Surfaces compare their depth with
// it to know whether the sun reaches them. Needs a current GL context for its whole life.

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

  bool IsValid() const { return m_Framebuffer != 0; }
  /// Aims the map: the area of `radius` metres around `focus`, lit from `towardsSun`. The area
  /// moves in whole texels so shadow edges do not crawl as the camera moves.
  void Aim(Vec3 focus, Vec3 towardsSun, float radius);
  /// World space to the map's clip space.
  const Mat4& LightViewProjection() const { return m_LightViewProjection; }
  /// Binds the map's framebuffer and viewport and clears it, ready for the depth pass.
  void BeginDepthPass();
  /// Binds the depth texture (as a comparison sampler) to texture unit `unit`.
  void BindTexture(int unit) const;
  int Size() const { return m_Size; }

 private:
  int m_Size;
  GLuint m_Framebuffer = 0;
  GLuint m_Depth = 0;
  Mat4 m_LightViewProjection;
};

}  // namespace crash
