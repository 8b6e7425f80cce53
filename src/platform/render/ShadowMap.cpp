#include "platform/render/ShadowMap.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace crash {

ShadowMap::ShadowMap(int size, bool filtered) : m_Size(size) {
  for (Map& map : m_Maps) Create(map, filtered);
  if (!IsValid()) Log::Warning("Renderer: the shadow map framebuffer is incomplete; drawing without shadows");
}

bool ShadowMap::IsValid() const {
  for (const Map& map : m_Maps)
    if (!map.Framebuffer) return false;
  return true;
}

void ShadowMap::Create(Map& map, bool filtered) {
  glGenTextures(1, &map.Depth);
  glBindTexture(GL_TEXTURE_2D, map.Depth);
  // 16 bits are plenty over the sun's 300 m of depth (5 mm steps) and halve what is written and read.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, m_Size, m_Size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // ES 3.0 has no border colour; the surface shader counts everything past the map's edge as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

  glGenFramebuffers(1, &map.Framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, map.Framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.Depth, 0);
  const GLenum noColor = GL_NONE;
  glDrawBuffers(1, &noColor);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &map.Framebuffer);
    map.Framebuffer = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  for (Map& map : m_Maps) {
    if (map.Framebuffer) glDeleteFramebuffers(1, &map.Framebuffer);
    glDeleteTextures(1, &map.Depth);
  }
}

void ShadowMap::Aim(Vec3 focus, Vec3 towardsSun, float radius) {
  // Far enough up the sun's ray that tall things near the focus still cast into the map.
  constexpr float kBackOff = 150;
  const Vec3 up = std::fabs(towardsSun.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  const Mat4 rotation = Mat4::LookAt({}, -towardsSun, up);
  // Snap the focus to whole texels in the sun's view plane.
  const float texel = 2 * radius / static_cast<float>(m_Size);
  Vec3 inView = rotation.TransformPoint(focus);
  inView.x = std::floor(inView.x / texel) * texel;
  inView.y = std::floor(inView.y / texel) * texel;
  const Vec3 snapped = rotation.Inverse().TransformPoint(inView);
  const Mat4 view = Mat4::LookAt(snapped + towardsSun * kBackOff, snapped, up);
  m_Maps[m_Drawn].LightViewProjection = Mat4::Orthographic(-radius, radius, -radius, radius, 1, kBackOff * 2) * view;
}

void ShadowMap::BeginDepthPass() {
  glBindFramebuffer(GL_FRAMEBUFFER, m_Maps[m_Drawn].Framebuffer);
  glViewport(0, 0, m_Size, m_Size);
  glClear(GL_DEPTH_BUFFER_BIT);
  m_Maps[m_Drawn].Drawn = true;
}

void ShadowMap::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, m_Maps[Sampled()].Depth);
}

}  // namespace crash
