#pragma once
// The sky: a horizon-to-zenith gradient with a glow around the sun, drawn over the whole screen
// before the surfaces, with no depth test (cheaper on a CPU rasteriser than testing depth after
// them, even though the surfaces then cover most of it). The gradient changes slowly, so it is
// worked out at the corners of a dome around the eye, its rings close together near the horizon
// where the colour changes fastest, and blended between them: few, large triangles are cheap to
// rasterise. Only the sun's sharp disc and halo are worked out per pixel, on a small quad around
// the sun (nothing when the sun is out of view). Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include "platform/engine/Math.h"
#include "platform/render/ShaderProgram.h"

namespace crash {

struct RenderStats;

class SkyRenderer {
 public:
  /// Corners around each ring of the dome.
  static constexpr int kSegments = 16;
  /// Degrees around the sun that its halo reaches.
  static constexpr float kSunReach = 20;

  struct Colors {
    Vec3 TowardsSun;  // world direction, normalised
    Vec3 Sun;         // linear colours
    Vec3 Horizon;
    Vec3 Zenith;
  };

  SkyRenderer();
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  /// Draws the sky seen through `viewProjection` from `eye`; no depth test, no depth writes.
  void Draw(const Mat4& viewProjection, Vec3 eye, const Colors& colors, RenderStats& stats);

 private:
  void SetColors(ShaderProgram& program, const Colors& colors);

  ShaderProgram m_Gradient;
  ShaderProgram m_Sun;
  GLuint m_VertexArray = 0;
  GLuint m_Vertices = 0;
  GLuint m_Indices = 0;
  GLuint m_SunArray = 0;
  GLuint m_SunCorners = 0;
  int m_IndexCount = 0;
};

}  // namespace crash
