#pragma once
// The sun's shadow map: a depth picture of the scene seen from the sun, over a square of
// `Radius` metres around a focus point (ahead of the camera). Surfaces compare their depth with
// it to know whether the sun reaches them.
//
// kMaps maps take turns: a frame draws the map the next frame will read and reads the one the last
// frame drew (with the light transform it was drawn with, so still things are shadowed exactly and
// moving ones one frame late). Reading a map in the frame that draws it would make a rasteriser
// that runs on the CPU finish the whole depth pass before it could start on the picture; a third
// map lets a frame draw while the frame before it (still queued) reads. The first frame, with no
// map from before, reads the map it draws.
// Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include "platform/engine/Math.h"

namespace crash {

class ShadowMap {
 public:
  /// `size` texels square. `filtered`: each lookup compares the four nearest texels and blends the
  /// answers (soft edges); else the nearest texel alone.
  explicit ShadowMap(int size = 1024, bool filtered = true);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  static constexpr int kMaps = 3;

  bool IsValid() const;
  /// Starts a frame: the map drawn last frame becomes the one read, the next one is drawn.
  void BeginFrame() { m_Drawn = (m_Drawn + 1) % kMaps; }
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
  void Create(Map& map, bool filtered);
  /// The map read this frame: last frame's, or in the very first frame the only one there is.
  int Sampled() const {
    const int last = (m_Drawn + kMaps - 1) % kMaps;
    return m_Maps[last].Drawn ? last : m_Drawn;
  }

  int m_Size;
  Map m_Maps[kMaps];
  int m_Drawn = 0;  // the map drawn this frame
};

}  // namespace crash
