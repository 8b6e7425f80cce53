#include "platform/render/RenderComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MeshFilter.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"

namespace crash {
namespace {

void RegisterProceduralMesh() {
  ComponentRegistry::Instance()
      .Register<ProceduralMesh>("ProceduralMesh")
      .Enum<MeshShape>("shape", &ProceduralMesh::Shape, {"Box", "Cylinder", "Capsule", "Sphere", "Wedge", "Extrusion"})
      .Field<Vec3>("size", &ProceduralMesh::Size)
      .Field<float>("radius", &ProceduralMesh::Radius)
      .Field<float>("height", &ProceduralMesh::Height)
      .Field<int>("segments", &ProceduralMesh::Segments)
      .Field<bool>("faceted", &ProceduralMesh::Faceted)
      .Property<std::vector<Vec3>>("outline", [](ProceduralMesh& mesh, const std::vector<Vec3>& points) {
        mesh.Outline.clear();
        for (Vec3 p : points) mesh.Outline.push_back({p.x, p.y});
      });
}

}  // namespace

void RegisterRenderComponents() {
  auto& registry = ComponentRegistry::Instance();
  registry.Register<MeshFilter>("MeshFilter");
  registry.Register<MeshRenderer>("MeshRenderer")
      .Property<Color>("color", [](MeshRenderer& r, const Color& c) { r.SetColor(c); })
      .Property<std::vector<Color>>("colors", [](MeshRenderer& r, const std::vector<Color>& colors) { r.SetColors(colors); })
      .Property<float>("specular", [](MeshRenderer& r, const float& s) {
        if (r.Materials.empty()) r.Materials.emplace_back();
        r.Materials.front().Specular = s;
      });
  RegisterProceduralMesh();
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::FieldOfView)
      .Field("nearClipPlane", &Camera::NearClipPlane)
      .Field("farClipPlane", &Camera::FarClipPlane)
      .Field("backgroundColor", &Camera::BackgroundColor)
      .Field("skyColor", &Camera::SkyColor)
      .Field("fogStart", &Camera::FogStart)
      .Field("fogEnd", &Camera::FogEnd)
      .Field("depth", &Camera::Depth);
  registry.Register<Light>("Light")
      .Field("color", &Light::LightColor)
      .Field("intensity", &Light::Intensity)
      .Field("ambient", &Light::Ambient);
}

}  // namespace crash
