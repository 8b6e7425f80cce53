/*
 * Draws the particles of the given emitters as camera-facing quads in at most two draw calls. Draw
 * gathers them into one list, additive ones first and blended ones after, sorted far to near;
 * Upload turns each into four corners, and DrawRange draws a stretch of the list. The index of a
 * particle in that list is also its quad number in the buffers, so the list must not change
 * between Upload and the draws.
 */
#include "platform/render/ParticleRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneShaders.h"

namespace crash {

namespace {

// Corners in the order a strip would take them, split along the same diagonal.
constexpr float kAcross[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr std::uint32_t kQuad[6] = {0, 1, 2, 2, 1, 3};

}  // namespace

ParticleRenderer::ParticleRenderer() : m_Program("particles", SceneShaders::kParticleVertex, SceneShaders::kParticleFragment) {
  glGenVertexArrays(1, &m_VertexArray);
  glGenBuffers(1, &m_Vertices);
  glGenBuffers(1, &m_Indices);
  glBindVertexArray(m_VertexArray);
  // The vertex array records this binding, so it has to be bound first; drawing later needs only
  // the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
  glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
  const auto stride = static_cast<GLsizei>(sizeof(Corner));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, Across)));
  glEnableVertexAttribArray(1);
  // The instance data sits inside each corner, so its offset is that of Of plus that of the field
  // within it.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Corner, Of) + offsetof(Instance, CenterSize)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Corner, Of) + offsetof(Instance, Rgba)));
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &m_Vertices);
  glDeleteBuffers(1, &m_Indices);
  glDeleteVertexArrays(1, &m_VertexArray);
}

void ParticleRenderer::Draw(const std::vector<const ParticleEmitter*>& emitters, const Mat4& viewProjection, Vec3 eye,
                            Vec3 right, Vec3 up, RenderStats& stats) {
  m_Data.clear();
  m_Blended.clear();
  for (const ParticleEmitter* emitter : emitters) {
    const bool additive = emitter->Settings.Additive;
    for (const Particle& p : emitter->Particles()) {
      const Color c = emitter->ColorOf(p);
      // Fully faded particles take no room in the buffers and are not counted in the stats.
      if (c.a <= 0) continue;
      const Instance instance{{p.Position.x, p.Position.y, p.Position.z, emitter->SizeOf(p)}, {c.r, c.g, c.b, c.a}};
      if (additive)
        m_Data.push_back(instance);
      else
        m_Blended.push_back({Distance(p.Position, eye), instance});
    }
  }
  const std::size_t additive = m_Data.size();
  if (additive == 0 && m_Blended.empty()) return;
  // Blending over what is behind depends on order, so the farthest go first; adding light gives
  // the same sum in any order, so additive particles skip the sort.
  std::sort(m_Blended.begin(), m_Blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, instance] : m_Blended) m_Data.push_back(instance);
  Upload();

  m_Program.Use();
  m_Program.Set("u_ViewProjection", viewProjection);
  m_Program.Set("u_CameraRight", right);
  m_Program.Set("u_CameraUp", up);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Particles are tested against the depth of the surfaces but write none, so overlapping quads do
  // not cut each other out.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(m_VertexArray);
  if (additive) {
    glBlendFunc(GL_ONE, GL_ONE);
    DrawRange(0, additive);
    ++stats.DrawCalls;
  }
  if (m_Blended.size()) {
    // The source colour is added unscaled; its alpha only dims what lies behind.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRange(additive, m_Blended.size());
    ++stats.DrawCalls;
  }
  stats.Particles += static_cast<int>(m_Data.size());
  glBindVertexArray(0);
  // Leaves blending off, and depth writes and culling on, for whatever draws next.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void ParticleRenderer::Upload() {
  m_Corners.clear();
  for (const Instance& particle : m_Data)
    for (const auto& across : kAcross) m_Corners.push_back({{across[0], across[1]}, particle});
  // Must be bound before the index upload below, which goes to the element buffer of the bound
  // vertex array.
  glBindVertexArray(m_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
  if (m_Data.size() > m_Capacity) {
    // Capacity counts particles and at least doubles, so a slowly growing crowd seldom
    // reallocates: from 100, a need for 120 gives 200, and a need for 500 gives 500.
    m_Capacity = std::max(m_Data.size(), m_Capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Capacity * std::size(kAcross) * sizeof(Corner)),
                 nullptr, GL_STREAM_DRAW);
    std::vector<std::uint32_t> indices;
    indices.reserve(m_Capacity * std::size(kQuad));
    // The index pattern depends only on the quad number, so it is rewritten only on growth. Quad 2
    // uses corners 8 to 11, as 8, 9, 10, 10, 9, 11.
    for (std::uint32_t quad = 0; quad < m_Capacity; ++quad)
      for (std::uint32_t corner : kQuad) indices.push_back(quad * std::size(kAcross) + corner);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  // Fills only the used front of the buffer; the rest of the capacity is not drawn.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_Corners.size() * sizeof(Corner)), m_Corners.data());
}

void ParticleRenderer::DrawRange(std::size_t first, std::size_t count) {
  // The offset is in bytes: starting at particle 10 skips 10 * 6 * 4 = 240 bytes of indices.
  const std::size_t offset = first * std::size(kQuad) * sizeof(std::uint32_t);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * std::size(kQuad)), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(offset));
}

}  // namespace crash
