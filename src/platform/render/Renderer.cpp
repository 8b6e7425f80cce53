#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"

namespace crash {

struct Renderer::Lighting {
  Vec3 TowardsSun;
  Vec3 SunColor;  // linear, intensity included
  Vec3 Ambient;   // linear
};

// A submesh waiting to be drawn.
struct Renderer::DrawItem {
  const Mat4* Model;
  const GpuMesh* Gpu;
  const Material* Surface;
  std::size_t Submesh;
  float Distance;  // from the camera, metres: blended items draw far to near
};

namespace {

constexpr int kShadowTextureUnit = 1;
// How far ahead of the camera the shadowed area is centred, as a share of its radius.
constexpr float kShadowLead = 0.6f;

// Scene colours are given as they look on screen; light adds up in linear values.
float ToLinear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }
Vec3 Rgb(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }
Color LinearColor(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a}; }

}  // namespace

Renderer::Renderer()
    : m_Surface("surface", SceneShaders::kSurfaceVertex, SceneShaders::kSurfaceFragment),
      m_Depth("shadow depth", SceneShaders::kDepthVertex, SceneShaders::kDepthFragment),
      m_Sky("sky", SceneShaders::kSkyVertex, SceneShaders::kSkyFragment) {
  glGenVertexArrays(1, &m_EmptyVertexArray);
}

Renderer::~Renderer() { glDeleteVertexArrays(1, &m_EmptyVertexArray); }

Renderer::Lighting Renderer::FindLighting(const World& world) const {
  for (const Light* light : world.FindObjectsOfType<Light>()) {
    if (!light->Enabled()) continue;
    return {-light->GetNode().Forward().Normalized(), Rgb(light->LightColor) * light->Intensity, Rgb(light->Ambient)};
  }
  const Light defaults;
  return {Vec3{-0.3f, 1.0f, -0.5f}.Normalized(), Rgb(defaults.LightColor), Rgb(defaults.Ambient)};
}

void Renderer::Render(const World& world, int width, int height) {
  m_Stats = {};
  const Camera* camera = Camera::Main(world);
  if (!camera) {
    if (!m_WarnedNoCamera) Log::Warning("Renderer: no enabled camera; the screen stays grey");
    m_WarnedNoCamera = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.3f, 0.3f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const Lighting lighting = FindLighting(world);
  Gather(world, *camera);
  DrawShadows(*camera, lighting);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  const Color clear = camera->BackgroundColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  DrawSky(*camera, lighting, viewProjection);
  DrawSurfaces(*camera, lighting, viewProjection);
  glBindVertexArray(0);
  m_Meshes.Collect();
}

void Renderer::Gather(const World& world, const Camera& camera) {
  m_Opaque.clear();
  m_Blended.clear();
  const Vec3 eye = camera.GetNode().Position();
  for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->Enabled()) continue;
    const auto* filter = renderer->GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh || filter->SharedMesh->Positions.empty()) continue;
    const GpuMesh& gpu = m_Meshes.Get(filter->SharedMesh);
    const Node& node = renderer->GetNode();
    const float distance = Distance(node.Position(), eye);
    for (std::size_t i = 0; i < gpu.Submeshes.size(); ++i) {
      if (gpu.Submeshes[i].Count == 0) continue;
      const Material& material = renderer->MaterialFor(i);
      (material.BaseColor.a < 1 ? m_Blended : m_Opaque).push_back({&node.LocalToWorld(), &gpu, &material, i, distance});
    }
  }
  std::stable_sort(m_Blended.begin(), m_Blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.Distance > b.Distance; });
}

void Renderer::DrawItemWith(ShaderProgram& program, const DrawItem& item, bool shaded) {
  const GpuMesh::Range& range = item.Gpu->Submeshes[item.Submesh];
  program.Set("u_Model", *item.Model);
  if (shaded) {
    program.Set("u_NormalMatrix", item.Model->Inverse().Transposed());
    program.Set("u_BaseColor", LinearColor(item.Surface->BaseColor));
    program.Set("u_Specular", item.Surface->Specular);
    m_Stats.Triangles += range.Count / 3;
  }
  glBindVertexArray(item.Gpu->VertexArray);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.Count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.First) * sizeof(std::uint32_t)));
  ++m_Stats.DrawCalls;
}

void Renderer::DrawShadows(const Camera& camera, const Lighting& lighting) {
  if (!m_Shadows.IsValid()) return;
  const Node& eye = camera.GetNode();
  m_Shadows.Aim(eye.Position() + eye.Forward() * (kShadowRadius * kShadowLead), lighting.TowardsSun, kShadowRadius);
  m_Shadows.BeginDepthPass();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  // Both sides cast, so open or thin shapes still throw a shadow; the offset keeps lit faces clean.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  m_Depth.Use();
  m_Depth.Set("u_LightViewProjection", m_Shadows.LightViewProjection());
  for (const DrawItem& item : m_Opaque) DrawItemWith(m_Depth, item, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::ApplySky(ShaderProgram& program, const Camera& camera, const Lighting& lighting) {
  program.Set("u_SunDirection", lighting.TowardsSun);
  program.Set("u_SunColor", lighting.SunColor);
  program.Set("u_Horizon", Rgb(camera.BackgroundColor));
  program.Set("u_Zenith", Rgb(camera.SkyColor));
}

void Renderer::DrawSky(const Camera& camera, const Lighting& lighting, const Mat4& viewProjection) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  m_Sky.Use();
  ApplySky(m_Sky, camera, lighting);
  m_Sky.Set("u_InverseViewProjection", viewProjection.Inverse());
  glBindVertexArray(m_EmptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++m_Stats.DrawCalls;
}

void Renderer::DrawSurfaces(const Camera& camera, const Lighting& lighting, const Mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Camera::ViewMatrix mirrors Z, so outward (counter-clockwise in the engine) faces reach the
  // screen clockwise.
  glFrontFace(GL_CW);
  m_Surface.Use();
  ApplySky(m_Surface, camera, lighting);
  m_Surface.Set("u_ViewProjection", viewProjection);
  m_Surface.Set("u_Ambient", lighting.Ambient);
  m_Surface.Set("u_CameraPosition", camera.GetNode().Position());
  m_Surface.Set("u_FogStart", camera.FogStart);
  m_Surface.Set("u_FogEnd", std::max(camera.FogEnd, camera.FogStart + 1e-3f));
  m_Surface.Set("u_LightViewProjection", m_Shadows.LightViewProjection());
  m_Surface.Set("u_ShadowMap", kShadowTextureUnit);
  m_Surface.Set("u_ShadowTexel", m_Shadows.IsValid() ? 1.0f / static_cast<float>(m_Shadows.Size()) : 0.0f);
  m_Surface.Set("u_ShadowTexelMetres", 2 * kShadowRadius / static_cast<float>(m_Shadows.Size()));
  m_Shadows.BindTexture(kShadowTextureUnit);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const DrawItem& item : m_Opaque) DrawItemWith(m_Surface, item, true);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const DrawItem& item : m_Blended) DrawItemWith(m_Surface, item, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace crash
