/*
 * Builds two fixed meshes once, a dome of rings and a four-corner quad, and draws both each frame
 * with uniforms alone changing. The gradient goes first and the sun's quad is painted opaquely
 * over it, so both programs must get the same colours or the quad's outline would show.
 */
#include "platform/render/SkyRenderer.h"

#include <cmath>
#include <vector>

#include "platform/render/RenderStats.h"
#include "platform/render/SceneShaders.h"

namespace crash {

// The shader strings are temporaries that live until each ShaderProgram constructor returns, which
// is long enough because the sources are compiled in there.
SkyRenderer::SkyRenderer()
    : m_Gradient("sky", SceneShaders::SkyGradientVertex().c_str(), SceneShaders::kSkyGradientFragment),
      m_Sun("sun", SceneShaders::kSunVertex, SceneShaders::SunFragment().c_str()) {
  // Elevations of the rings, degrees: the colour changes fastest just above the horizon.
  const float rings[] = {-90, -25, -6, 0, 2, 5, 9, 15, 24, 38, 58, 90};
  const int ringCount = static_cast<int>(std::size(rings));
  std::vector<float> corners;
  for (float elevation : rings)
    for (int k = 0; k < kSegments; ++k) {
      // At -90 and 90 degrees the cosine is practically zero, so all 16 corners of those rings
      // meet in a point.
      const float around = static_cast<float>(k) * 2 * kPi / kSegments, up = elevation * kDeg2Rad;
      corners.insert(corners.end(), {std::cos(up) * std::cos(around), std::sin(up), std::cos(up) * std::sin(around)});
    }
  std::vector<GLuint> indices;
  for (int ring = 0; ring + 1 < ringCount; ++ring)
    for (int k = 0; k < kSegments; ++k) {
      // The remainder closes the ring: in ring 0 with k = 15, a is 15, b wraps to 0, c is 31 and d
      // is 16.
      const GLuint a = static_cast<GLuint>(ring * kSegments + k), b = static_cast<GLuint>(ring * kSegments + (k + 1) % kSegments);
      const GLuint c = a + kSegments, d = b + kSegments;
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  // 12 rings make 11 bands of 16 cells with 6 indices each, 1056 in all.
  m_IndexCount = static_cast<int>(indices.size());
  glGenVertexArrays(1, &m_VertexArray);
  glBindVertexArray(m_VertexArray);
  glGenBuffers(1, &m_Vertices);
  glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &m_Indices);
  // The vertex array records this binding, so it must be bound at this point; Draw then binds the
  // array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);

  // Ordered for a triangle strip: the second triangle reuses the last two corners of the first.
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &m_SunArray);
  glBindVertexArray(m_SunArray);
  glGenBuffers(1, &m_SunCorners);
  glBindBuffer(GL_ARRAY_BUFFER, m_SunCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
}

SkyRenderer::~SkyRenderer() {
  glDeleteBuffers(1, &m_Vertices);
  glDeleteBuffers(1, &m_Indices);
  glDeleteBuffers(1, &m_SunCorners);
  glDeleteVertexArrays(1, &m_VertexArray);
  glDeleteVertexArrays(1, &m_SunArray);
}

// `program` must be in use already, as the values go to the current one.
void SkyRenderer::SetColors(ShaderProgram& program, const Colors& colors) {
  program.Set("u_SunDirection", colors.TowardsSun);
  program.Set("u_SunColor", colors.Sun);
  program.Set("u_Horizon", colors.Horizon);
  program.Set("u_Zenith", colors.Zenith);
}

void SkyRenderer::Draw(const Mat4& viewProjection, Vec3 eye, const Colors& colors, RenderStats& stats) {
  // Over the whole screen before anything else: comparing depths would cost more than it saves.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  // The dome is seen from inside, so its winding must not matter.
  glDisable(GL_CULL_FACE);
  m_Gradient.Use();
  SetColors(m_Gradient, colors);
  m_Gradient.Set("u_ViewProjection", viewProjection);
  m_Gradient.Set("u_Eye", eye);
  glBindVertexArray(m_VertexArray);
  glDrawElements(GL_TRIANGLES, m_IndexCount, GL_UNSIGNED_INT, nullptr);
  ++stats.DrawCalls;

  // The quad around the sun; the clipper drops it when the sun is out of view.
  const Vec3 sun = colors.TowardsSun;
  // Up and the sun's direction are nearly parallel within about 8 degrees of vertical, where their
  // cross product shrinks towards zero and gives no dependable side.
  const Vec3 side = std::fabs(sun.y) > 0.99f ? Vec3::Right() : Cross(Vec3::Up(), sun).Normalized();
  // The quad lies one unit from the eye, so its half width is the tangent: about 0.36 for 20
  // degrees.
  const float reach = std::tan(kSunReach * kDeg2Rad);
  m_Sun.Use();
  SetColors(m_Sun, colors);
  m_Sun.Set("u_ViewProjection", viewProjection);
  m_Sun.Set("u_Eye", eye);
  m_Sun.Set("u_Across", side * reach);
  m_Sun.Set("u_Along", Cross(sun, side).Normalized() * reach);
  glBindVertexArray(m_SunArray);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++stats.DrawCalls;
  // Culling alone is turned back on. Depth test and depth writes stay off, so whoever draws
  // surfaces next has to enable them.
  glEnable(GL_CULL_FACE);
}

}  // namespace crash
