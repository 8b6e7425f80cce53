#pragma once
// Draws the particles of active ParticleEmitters as camera-facing quads: additive ones in one
// draw, the others (blended over what is behind) in a second, farthest first. Depth-tested
// against the surfaces, writing no depth. Each quad is four plain vertices carrying its particle
// (the shader spreads them), not an instance: a rasteriser on the CPU runs its whole vertex stage
// once per instance, which for a thousand specks of blood costs milliseconds a frame.
// Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/ShaderProgram.h"

namespace crash {

class ParticleEmitter;
struct RenderStats;

class ParticleRenderer {
 public:
  ParticleRenderer();
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  /// Draws the particles of `emitters` seen from `eye` (looking with `right` and `up` on screen).
  void Draw(const std::vector<const ParticleEmitter*>& emitters, const Mat4& viewProjection, Vec3 eye, Vec3 right,
            Vec3 up, RenderStats& stats);

 private:
  struct Instance {
    float CenterSize[4];  // world position, width in metres
    float Rgba[4];        // display colour and alpha
  };
  struct Corner {
    float Across[2];  // -1..1 over the quad
    Instance Of;
  };
  /// The corners of every particle in m_Data into the vertex buffer, and quads enough in the index buffer.
  void Upload();
  void DrawRange(std::size_t first, std::size_t count);

  ShaderProgram m_Program;
  GLuint m_VertexArray = 0;
  GLuint m_Vertices = 0;
  GLuint m_Indices = 0;
  std::size_t m_Capacity = 0;  // particles the buffers hold
  std::vector<Instance> m_Data;
  std::vector<std::pair<float, Instance>> m_Blended;  // distance from the eye, instance
  std::vector<Corner> m_Corners;
};

}  // namespace crash
