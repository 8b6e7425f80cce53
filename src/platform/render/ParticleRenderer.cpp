#include "platform/render/ParticleRenderer.h"

#include <algorithm>

#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SceneShaders.h"

namespace crash {

ParticleRenderer::ParticleRenderer() : m_Program("particles", SceneShaders::kParticleVertex, SceneShaders::kParticleFragment) {
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &m_VertexArray);
  glGenBuffers(1, &m_Corners);
  glGenBuffers(1, &m_Instances);
  glBindVertexArray(m_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_Corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

ParticleRenderer::~ParticleRenderer() {
  glDeleteBuffers(1, &m_Corners);
  glDeleteBuffers(1, &m_Instances);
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
  std::sort(m_Blended.begin(), m_Blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, instance] : m_Blended) m_Data.push_back(instance);
  Upload();

  m_Program.Use();
  m_Program.Set("u_ViewProjection", viewProjection);
  m_Program.Set("u_CameraRight", right);
  m_Program.Set("u_CameraUp", up);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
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
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRange(additive, m_Blended.size());
    ++stats.DrawCalls;
  }
  stats.Particles += static_cast<int>(m_Data.size());
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void ParticleRenderer::Upload() {
  glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
  const std::size_t bytes = m_Data.size() * sizeof(Instance);
  if (m_Data.size() > m_Capacity) {
    m_Capacity = std::max(m_Data.size(), m_Capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Capacity * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_Data.data());
}

void ParticleRenderer::DrawRange(std::size_t first, std::size_t count) {
  // The instance attributes start at the range's first instance.
  glBindBuffer(GL_ARRAY_BUFFER, m_Instances);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  const std::size_t base = first * sizeof(Instance);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, CenterSize)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, Rgba)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
}

}  // namespace crash
