/*
 * Draws one frame, from the walk over the scene to the finished screen. Render settles quality,
 * camera and light, aims the shadow map, then lets Gather fill three lists: opaque, blended and
 * shadow-casting items. DrawShadows and DrawSurfaces walk those lists, and both leave the GL calls
 * to DrawInstances, which merges alike neighbours. The lists hold plain pointers to meshes,
 * materials, matrices and boxes owned elsewhere, so those must stay in place until the frame's
 * last draw. GL state is shared by all the passes, which makes the order of the state changes
 * matter.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Node.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/SoftwareRasterizer.h"

namespace crash {

// TowardsSun is a unit vector pointing from the scene to the sun, the reverse of the light node's
// forward direction.
struct Renderer::Lighting {
  Vec3 TowardsSun;
  Vec3 SunColor;  // linear, intensity included
  Vec3 Ambient;   // linear, from the sky
  Vec3 GroundAmbient;  // linear, bounced off the ground
};

// What the frame is seen through.
struct Renderer::View {
  const Camera* Eye;
  Vec3 Position;
  Vec3 Forward;
  Mat4 ViewProjection;
  Frustum Volume;
  float PixelsPerRadian;  // on-screen pixels of one metre at one metre away
  // The camera's fog distances drawn in by the quality's draw distance: nothing past the end is drawn.
  float FogStart;
  float FogEnd;
};

namespace {

constexpr int kSurfaceTextureUnit = 0;
constexpr int kShadowTextureUnit = 1;
// How far ahead of the camera the shadowed area is centred, as a share of its radius.
constexpr float kShadowLead = 0.6f;

// Scene colours are given as they look on screen; light adds up in linear values. The shaders
// write the square root, so this is its exact inverse.
float ToLinear(float c) { return std::max(c, 0.0f) * std::max(c, 0.0f); }
Vec3 Rgb(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }
// Alpha is coverage, not light, so it stays as given while the colour channels are squared.
Color LinearColor(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a}; }

// A point inside the box clamps to itself and gives 0, which Visible takes as the camera being
// within the box.
float DistanceToBox(Vec3 p, const Bounds& b) {
  const Vec3 nearest{std::clamp(p.x, b.Min.x, b.Max.x), std::clamp(p.y, b.Min.y, b.Max.y), std::clamp(p.z, b.Min.z, b.Max.z)};
  return Distance(p, nearest);
}

// How far ahead of the camera the nearest corner of the box lies, metres.
float DepthOfBox(Vec3 eye, Vec3 forward, const Bounds& b) {
  // The second term is the box's half-size measured along the view direction. A box centred 10 m
  // ahead and reaching 2 m either way along that direction gives 10 - 2 = 8. The result is
  // negative when the nearest corner is behind the camera.
  const Vec3 e = b.Extents();
  return Dot(b.Center() - eye, forward) - (e.x * std::fabs(forward.x) + e.y * std::fabs(forward.y) + e.z * std::fabs(forward.z));
}

// Uses only the rotation and scale part of the matrix. A negative result means the transform
// mirrors the mesh, which reverses the winding of its triangles.
float Determinant3(const Mat4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

}  // namespace

Renderer::Renderer()
    : m_Software(IsSoftwareRasterizer()),
      m_Depth("shadow depth", SceneShaders::DepthVertex().c_str(), SceneShaders::kDepthFragment) {
  // Creates the shadow map, so the rest of the class can use m_Shadows without a null check. It
  // reads m_Software, which is initialised first.
  ApplyQuality(RenderQuality::Current(m_Software));
}

void Renderer::ApplyQuality(const RenderQuality& quality) {
  // m_Quality starts with 768 and Bilinear, exactly what a software rasteriser gets at the High
  // tier. Comparing settings alone would then find no change and leave m_Shadows null, so the
  // first call has to be told apart.
  const bool firstTime = !m_Shadows;
  if (firstTime || quality.ShadowMapSize != m_Quality.ShadowMapSize || quality.Shadows != m_Quality.Shadows)
    m_Shadows = std::make_unique<ShadowMap>(quality.ShadowMapSize, quality.Shadows != ShadowFilter::Nearest);
  if (firstTime || quality.Textures != m_Quality.Textures) m_Textures.SetFilter(quality.Textures);
  // Stored last, because the comparisons above need the previous settings.
  m_Quality = quality;
}

Renderer::~Renderer() = default;

// Compiles a variant the first time it is asked for and keeps it, so going back to an earlier
// quality costs no new compile. Nearest and Bilinear share a variant, since ApplyQuality puts
// their difference into the shadow map itself. The index is textured plus twice the shadow kind:
// textured with kind 2 gives 1 + 4 = 5, the last of the six slots.
ShaderProgram& Renderer::Surface(bool textured) {
  const SurfaceShadows shadows = !m_Shadows->IsValid() ? SurfaceShadows::None
                                 : m_Quality.Shadows == ShadowFilter::Soft ? SurfaceShadows::Soft
                                                                          : SurfaceShadows::One;
  std::unique_ptr<ShaderProgram>& program = m_SurfaceVariants[(textured ? 1 : 0) + 2 * static_cast<int>(shadows)];
  if (!program) {
    static constexpr const char* kShadowNames[] = {"", " shadowed", " soft-shadowed"};
    const std::string name = std::string("surface") + (textured ? " textured" : "") + kShadowNames[static_cast<int>(shadows)];
    program = std::make_unique<ShaderProgram>(name, SceneShaders::SurfaceVertex(textured, shadows).c_str(),
                                              SceneShaders::SurfaceFragment(textured, shadows).c_str());
  }
  return *program;
}

Renderer::Lighting Renderer::FindLighting() const {
  // Returns on its first pass, so later lights are ignored. With no light at all, a fixed sun
  // direction and the colours of a default Light stand in. Intensity is applied after the
  // conversion to linear, so doubling it doubles the light.
  for (const Light* light : m_Contents.Lights) {
    return {-light->GetNode().Forward().Normalized(), Rgb(light->LightColor) * light->Intensity, Rgb(light->Ambient),
            Rgb(light->GroundAmbient)};
  }
  const Light defaults;
  return {Vec3{-0.3f, 1.0f, -0.5f}.Normalized(), Rgb(defaults.LightColor), Rgb(defaults.Ambient),
          Rgb(defaults.GroundAmbient)};
}

void Renderer::Render(const World& world, int width, int height) {
  // Reset before the early return below, so a frame without a camera reports zeros rather than the
  // previous frame's counts.
  m_Stats = {};
  if (const RenderQuality quality = RenderQuality::Current(m_Software); quality != m_Quality) ApplyQuality(quality);
  m_Contents.Gather(world);
  const Camera* camera = Camera::MainOf(m_Contents.Cameras);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  if (!camera) {
    if (!m_WarnedNoCamera) Log::Warning("Renderer: no enabled camera; the screen stays grey");
    m_WarnedNoCamera = true;
    glClearColor(0.3f, 0.3f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const Lighting lighting = FindLighting();
  // A window of zero height would otherwise divide by zero.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const Node& eye = camera->GetNode();
  const Mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  // At least one degree of view, so that the tangent used as a divisor below cannot be zero.
  const float halfFov = std::max(camera->FieldOfView, 1.0f) * 0.5f * kDeg2Rad;
  // At 720 pixels high and a 60 degree field of view, PixelsPerRadian is 360 / 0.577, about 624.
  // The fog's end is raised to its start if it lies nearer, and both shrink with the quality: an
  // end of 100 m becomes 60 m at a share of 0.6.
  const View view{camera, eye.Position(), eye.Forward(), viewProjection, Frustum(viewProjection),
                  static_cast<float>(height) * 0.5f / std::tan(halfFov), camera->FogStart * m_Quality.DrawDistanceShare,
                  std::max(camera->FogEnd, camera->FogStart) * m_Quality.DrawDistanceShare};

  m_Shadows->BeginFrame();
  // Set before Gather, because DropFloorCasters reads it there.
  m_Towards = lighting.TowardsSun;
  // The centre lies 20 × 0.6 = 12 m ahead of the camera, so the shadowed area reaches roughly 32 m
  // forward and 8 m back. Aiming comes before Gather, which picks the casters with the resulting
  // light matrix.
  if (m_Shadows->IsValid())
    m_Shadows->Aim(view.Position + eye.Forward() * (kShadowRadius * kShadowLead), lighting.TowardsSun, kShadowRadius);
  Gather(view, Frustum(m_Shadows->LightViewProjection()));
  DrawShadows();

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // The sky covers every pixel first, so only depth needs clearing.
  glClear(GL_DEPTH_BUFFER_BIT);
  m_Shadows->BindTexture(kShadowTextureUnit);
  // glBindTexture acts on the active unit, so the surface unit is selected here; otherwise the
  // texture binds in DrawInstances could replace the shadow map.
  glActiveTexture(GL_TEXTURE0 + kSurfaceTextureUnit);

  m_Sky.Draw(viewProjection, view.Position,
             {lighting.TowardsSun, lighting.SunColor, Rgb(camera->BackgroundColor), Rgb(camera->SkyColor)}, m_Stats);
  // Hands the shadow map and the sky to the rasteriser while the surfaces are being submitted.
  glFlush();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawSurfaces(m_Opaque, view, lighting);
  // Blended surfaces are still hidden by opaque ones through the depth test, but write no depth
  // themselves. Their order comes from box centres and can be wrong where they overlap, and a
  // written depth would then cut away the surface behind.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawSurfaces(m_Blended, view, lighting);
  // glClear obeys the depth mask, so with writes left off a later depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  m_Particles.Draw(m_Contents.Emitters, viewProjection, view.Position, eye.Right(), eye.Up(), m_Stats);
  glBindVertexArray(0);
  // Comes after the last draw, since the draw lists point at meshes held by this cache.
  m_Meshes.Collect();
}

// Works in two passes, because the batcher can only settle what to merge once every renderer has
// been offered. The first pass records candidates, the second sends each unbatched one to
// AddRenderer.
void Renderer::Gather(const View& view, const Frustum& lightArea) {
  m_Opaque.clear();
  m_Blended.clear();
  m_Casters.clear();
  m_Candidates.clear();
  for (const MeshRenderer* renderer : m_Contents.Renderers) {
    const auto* filter = renderer->GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh || filter->SharedMesh->Positions.empty()) continue;
    // The address of this entry is kept while later Get calls may add more, so the cache must not
    // move its entries.
    const GpuMesh& gpu = m_Meshes.Get(filter->SharedMesh, filter);
    const Mat4& model = renderer->GetNode().LocalToWorld();
    const Bounds box = TransformBounds(gpu.LocalBounds, model);
    m_Batcher.Offer(*renderer, filter->SharedMesh, model, box);
    m_Candidates.push_back({renderer, &gpu, box});
  }
  m_Batcher.Resolve();
  // m_Candidates must not grow from here on: AddRenderer stores the address of each candidate's
  // Box in its draw items, and a reallocation would leave them dangling.
  for (const Candidate& c : m_Candidates) {
    // Counted as batched even when the batch itself turns out not to be drawn.
    if (m_Batcher.IsBatched(*c.Renderer))
      ++m_Stats.BatchedRenderers;
    else
      AddRenderer(*c.Renderer, *c.Gpu, c.Box, view, lightArea);
  }
  m_Batcher.ForEachBatch([&](const StaticBatcher::Batch& batch) { AddBatch(batch, view, lightArea); });
  // Needs all three lists complete, as it compares the casters with everything visible too.
  DropFloorCasters(lightArea);

  // Opaque: textured ones together, each group nearest first, so hidden pixels fail the depth test
  // before they are shaded; by the middle of the box, so the ground under everything comes late.
  // Blended: farthest first.
  std::sort(m_Opaque.begin(), m_Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.Texture != b.Texture) return a.Texture < b.Texture;
    return a.Distance < b.Distance;
  });
  // Submeshes of one renderer have equal distances, and the stable sort keeps them in submesh
  // order from frame to frame.
  std::stable_sort(m_Blended.begin(), m_Blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.Distance > b.Distance; });
  // DrawInstances merges only neighbours, so alike items are brought together after sorting. The
  // blended list is left out, because regrouping it would break its farthest-first order.
  GroupAlike(m_Opaque, SameLook);
  GroupAlike(m_Casters, SameGeometry);
}

bool Renderer::Visible(const Bounds& box, float radius, float distance, const View& view) {
  if (DepthOfBox(view.Position, view.Forward, box) > view.FogEnd) return false;  // all fog: the sky's own colour
  // With 624 pixels per radian, a radius of 0.1 m covers 0.62 pixels at 100 m and is dropped, but
  // 0.78 at 80 m and is kept. A distance of 0 skips the test and the division.
  if (distance > 0 && radius * view.PixelsPerRadian / distance < Renderer::kMinPixels) return false;
  return view.Volume.Intersects(box);
}

void Renderer::AddRenderer(const MeshRenderer& renderer, const GpuMesh& gpu, const Bounds& box, const View& view,
                           const Frustum& lightArea) {
  // Seen and casting are decided separately, because an object outside the view can still throw a
  // shadow into it. Such an object goes only into m_Casters and is counted as culled.
  const bool seen = Visible(box, box.Extents().Length(), DistanceToBox(view.Position, box), view);
  const bool casts = renderer.CastShadows && m_Shadows->IsValid() && lightArea.Intersects(box);
  if (!seen && !casts) {
    ++m_Stats.CulledRenderers;
    return;
  }
  const Mat4* model = &renderer.GetNode().LocalToWorld();
  const bool mirrored = Determinant3(*model) < 0;
  for (std::size_t i = 0; i < gpu.Submeshes.size(); ++i) {
    if (gpu.Submeshes[i].Count == 0) continue;
    const Material& material = renderer.MaterialFor(i);
    // Sorting uses the distance to the box's centre, while the visibility test above uses its
    // nearest point.
    const DrawItem item{&gpu, i, &material, model, m_Textures.Get(material.Texture), Distance(view.Position, box.Center()),
                        mirrored, &box};
    if (seen) (material.IsBlended() ? m_Blended : m_Opaque).push_back(item);
    if (casts && !material.IsBlended()) m_Casters.push_back(item);
  }
  if (seen)
    ++m_Stats.DrawnRenderers;
  else
    ++m_Stats.CulledRenderers;
}

void Renderer::AddBatch(const StaticBatcher::Batch& batch, const View& view, const Frustum& lightArea) {
  const Bounds& box = batch.WorldBounds;
  // The null model makes DrawInstances use the identity matrix, as the batch's vertices are
  // already in world space. Mirrored is false for the whole batch, so all its triangles must wind
  // like those of an unmirrored mesh.
  const DrawItem item{&batch.Gpu, 0, &batch.Surface, nullptr, m_Textures.Get(batch.Surface.Texture),
                      Distance(view.Position, box.Center()), false, &box};
  // The size test takes MemberRadius instead of the box's own radius, so a wide batch of tiny
  // objects can still be dropped for size.
  if (Visible(box, batch.MemberRadius, DistanceToBox(view.Position, box), view)) {
    m_Opaque.push_back(item);
    ++m_Stats.DrawnBatches;
  }
  if (batch.CastShadows && m_Shadows->IsValid() && lightArea.Intersects(batch.WorldBounds)) m_Casters.push_back(item);
}

void Renderer::DropFloorCasters(const Frustum& lightArea) {
  // Sunlight falls downwards, so a caster only shadows what reaches below its top. The ground
  // under everything (the largest caster of all, filling the whole map) shadows nothing.
  if (m_Towards.y <= 0 || m_Casters.empty()) return;
  struct Lowest {
    float Bottom = std::numeric_limits<float>::infinity();
    const Bounds* Owner = nullptr;
  };
  Lowest first, second;  // the two lowest bottoms of different objects in the sun's area
  auto consider = [&](const DrawItem& item) {
    // Submeshes of one renderer share a box, so comparing addresses keeps a single object from
    // taking both places.
    if (item.Box == first.Owner || item.Box == second.Owner || !lightArea.Intersects(*item.Box)) return;
    const Lowest candidate{item.Box->Min.y, item.Box};
    if (candidate.Bottom < first.Bottom) {
      second = first;
      first = candidate;
    } else if (candidate.Bottom < second.Bottom) {
      second = candidate;
    }
  };
  // Visible items count as well as casters, since a surface that casts nothing can still receive a
  // shadow.
  for (const auto* list : {&m_Casters, &m_Opaque, &m_Blended})
    for (const DrawItem& item : *list) consider(item);
  constexpr float kTouching = 0.01f;  // metres: things standing on a floor do not reach below it
  // Each caster is measured against the lowest bottom of any other object. Take a ground from -1
  // to 0 and a crate on it from 0 to 1: the ground's top, 0, is not above 0 + 0.01, so it goes;
  // the crate's top, 1, is above -1 + 0.01, so it stays.
  std::erase_if(m_Casters, [&](const DrawItem& item) {
    const float othersBottom = item.Box == first.Owner ? second.Bottom : first.Bottom;
    return item.Box->Max.y <= othersBottom + kTouching;
  });
}

std::size_t Renderer::DrawInstances(ShaderProgram& program, const std::vector<DrawItem>& items, std::size_t first,
                                    bool shaded) {
  const DrawItem& lead = items[first];
  const auto alike = shaded ? SameLook : SameGeometry;
  std::size_t count = 0;
  // The callers advance by the returned count, so it has to be at least 1: the comparison must
  // accept an item matched with itself, or their loops would never end.
  for (; count < static_cast<std::size_t>(kMaxInstances) && first + count < items.size() && alike(lead, items[first + count]); ++count) {
    const DrawItem& item = items[first + count];
    m_Models[count] = item.Model ? *item.Model : Mat4::Identity();
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: stretching
    // x by 2 scales a normal's x by 0.5. The depth pass has no use for normals, so it skips the
    // inversion.
    if (shaded) m_NormalMatrices[count] = item.Model ? item.Model->Inverse().Transposed() : Mat4::Identity();
  }
  const GpuMesh::Range& range = lead.Gpu->Submeshes[lead.Submesh];
  const auto instances = static_cast<GLsizei>(count);
  program.Set("u_Models", m_Models.data(), instances);
  if (shaded) {
    program.Set("u_NormalMatrices", m_NormalMatrices.data(), instances);
    program.Set("u_BaseColor", LinearColor(lead.Surface->BaseColor));
    program.Set("u_Alpha", lead.Surface->BaseColor.a);
    program.Set("u_Specular", lead.Surface->Specular);
    if (lead.Texture) {
      glBindTexture(GL_TEXTURE_2D, lead.Texture);
      program.Set("u_TextureScale", lead.Surface->TextureScale);
    }
    // Mirroring reverses the winding, so the front face is flipped to keep back-face culling from
    // removing the visible side.
    glFrontFace(lead.Mirrored ? GL_CCW : GL_CW);
    // Count is in indices, three to a triangle: 5 instances of 36 indices add 60 triangles.
    m_Stats.Triangles += count * (range.Count / 3);
  }
  glBindVertexArray(lead.Gpu->VertexArray);
  // GL takes the start as a byte offset into the index buffer, so First is multiplied by the 4
  // bytes of an index: 36 becomes 144.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.Count), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.First) * sizeof(std::uint32_t)),
                          instances);
  ++m_Stats.DrawCalls;
  if (!shaded) ++m_Stats.ShadowDrawCalls;
  return count;
}

void Renderer::DrawShadows() {
  if (!m_Shadows->IsValid()) return;
  m_Shadows->BeginDepthPass();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Only the sides turned from the sun cast (every mesh here is closed): half the depth to write,
  // and the lit faces never meet their own depth. The sun's view is not mirrored like the
  // camera's, so outward faces wind counter-clockwise there. The offset keeps edges clean.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  m_Depth.Use();
  m_Depth.Set("u_LightViewProjection", m_Shadows->LightViewProjection());
  for (std::size_t i = 0; i < m_Casters.size();) i += DrawInstances(m_Depth, m_Casters, i, false);
  // Nothing later turns the offset off, so left on it would shift the depth of the surfaces on
  // screen as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
}

void Renderer::ApplyFrameUniforms(ShaderProgram& program, const View& view, const Lighting& lighting) {
  program.Set("u_SunDirection", lighting.TowardsSun);
  program.Set("u_SunColor", lighting.SunColor);
  program.Set("u_Horizon", Rgb(view.Eye->BackgroundColor));
  program.Set("u_Zenith", Rgb(view.Eye->SkyColor));
  program.Set("u_ViewProjection", view.ViewProjection);
  program.Set("u_Ambient", lighting.Ambient);
  program.Set("u_GroundAmbient", lighting.GroundAmbient);
  program.Set("u_CameraPosition", view.Position);
  program.Set("u_CameraForward", view.Forward);
  program.Set("u_FogStart", view.FogStart);
  // The floor of one millimetre avoids dividing by zero when the fog starts and ends at the same
  // distance. Fog from 30 to 80 m gives 0.02 per metre.
  program.Set("u_FogInvRange", 1.0f / std::max(view.FogEnd - view.FogStart, 1e-3f));
  program.Set("u_LightViewProjection", m_Shadows->SampledLightViewProjection());
  program.Set("u_ShadowMap", kShadowTextureUnit);
  // The map spans 40 m, so one texel covers about 0.039 m at 1024 and 0.078 m at 512.
  program.Set("u_ShadowTexelMetres", 2 * kShadowRadius / static_cast<float>(m_Shadows->Size()));
  program.Set("u_ShadowTexel", 1.0f / static_cast<float>(m_Shadows->Size()));
  program.Set("u_Texture", kSurfaceTextureUnit);
}

void Renderer::DrawSurfaces(const std::vector<DrawItem>& items, const View& view, const Lighting& lighting) {
  ShaderProgram* current = nullptr;
  // Uniform values stay with their program, so each variant gets the frame's values once per call,
  // and switching back to it needs only Use. Two flags are enough because the shadow kind does not
  // change during a frame.
  bool prepared[2] = {false, false};
  for (std::size_t i = 0; i < items.size();) {
    const bool textured = items[i].Texture != 0;
    ShaderProgram& program = Surface(textured);
    if (&program != current) {
      program.Use();
      if (!prepared[textured]) ApplyFrameUniforms(program, view, lighting);
      prepared[textured] = true;
      current = &program;
    }
    i += DrawInstances(program, items, i, true);
  }
  // The last item drawn may have been mirrored, so the usual winding is restored for whatever
  // draws next.
  glFrontFace(GL_CW);
}

}  // namespace crash
