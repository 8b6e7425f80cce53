#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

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
  Vec3 SunColor;
  Vec3 Ambient;
};

namespace {

Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// A submesh waiting to be drawn.
struct DrawItem {
  const Mat4* Model;
  const GpuMesh* Gpu;
  const Material* Surface;
  std::size_t Submesh;
  float Distance;  // from the camera, metres: blended items draw far to near
};

}  // namespace

Renderer::Renderer()
    : m_Surface("surface", SceneShaders::kSurfaceVertex, SceneShaders::kSurfaceFragment),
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

void Renderer::ApplySky(ShaderProgram& program, const Camera& camera, const Lighting& lighting) {
  program.Set("u_SunDirection", lighting.TowardsSun);
  program.Set("u_SunColor", lighting.SunColor);
  program.Set("u_Horizon", Rgb(camera.BackgroundColor));
  program.Set("u_Zenith", Rgb(camera.SkyColor));
}

void Renderer::Render(const World& world, int width, int height) {
  m_Stats = {};
  glViewport(0, 0, width, height);
  const Camera* camera = Camera::Main(world);
  if (!camera) {
    if (!m_WarnedNoCamera) Log::Warning("Renderer: no enabled camera; the screen stays grey");
    m_WarnedNoCamera = true;
    glClearColor(0.3f, 0.3f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const Color clear = camera->BackgroundColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  const Lighting lighting = FindLighting(world);
  DrawSky(*camera, lighting, viewProjection);
  DrawObjects(world, *camera, lighting, viewProjection);
  m_Meshes.Collect();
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

void Renderer::DrawObjects(const World& world, const Camera& camera, const Lighting& lighting,
                           const Mat4& viewProjection) {
  const Vec3 eye = camera.GetNode().Position();
  std::vector<DrawItem> opaque, blended;
  for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->Enabled()) continue;
    const auto* filter = renderer->GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh || filter->SharedMesh->Positions.empty()) continue;
    const GpuMesh& gpu = m_Meshes.Get(filter->SharedMesh);
    const Node& node = renderer->GetNode();
    const float distance = Distance(node.Position(), eye);
    for (std::size_t i = 0; i < gpu.Submeshes.size(); ++i) {
      const Material& material = renderer->MaterialFor(i);
      (material.BaseColor.a < 1 ? blended : opaque).push_back({&node.LocalToWorld(), &gpu, &material, i, distance});
    }
  }
  std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.Distance > b.Distance; });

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
  m_Surface.Set("u_CameraPosition", eye);
  m_Surface.Set("u_FogStart", camera.FogStart);
  m_Surface.Set("u_FogEnd", std::max(camera.FogEnd, camera.FogStart + 1e-3f));

  auto draw = [&](const DrawItem& item) {
    const GpuMesh::Range& range = item.Gpu->Submeshes[item.Submesh];
    if (range.Count == 0) return;
    m_Surface.Set("u_Model", *item.Model);
    m_Surface.Set("u_NormalMatrix", item.Model->Inverse().Transposed());
    m_Surface.Set("u_BaseColor", item.Surface->BaseColor);
    m_Surface.Set("u_Specular", item.Surface->Specular);
    glBindVertexArray(item.Gpu->VertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.Count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.First) * sizeof(std::uint32_t)));
    ++m_Stats.DrawCalls;
    m_Stats.Triangles += range.Count / 3;
  };
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (const DrawItem& item : opaque) draw(item);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const DrawItem& item : blended) draw(item);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace crash
