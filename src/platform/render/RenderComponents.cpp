/*
 * Tells the ComponentRegistry the names under which render components and their values can be set
 * from data such as a scene file. Values that map straight onto a member are registered as fields;
 * the others go through a small function that converts, looks up a name or reaches into a nested
 * object. RegisterRenderComponents is the entry point and calls the two helpers for the longer
 * lists.
 */
#include "platform/render/RenderComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/MeshFilter.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ProceduralMesh.h"

namespace crash {
namespace {

// The shape names stand in the order MeshShape declares its values; keep the two in step. The
// members are inherited, so &ProceduralMesh::Size is a pointer to a member of ProceduralShape, and
// the value types are spelled out. Setting a field does not rebuild the mesh: Awake does that, or
// a call to Rebuild afterwards.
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
        // Clearing first makes a second assignment replace the outline instead of extending it.
        // The points arrive as Vec3 and lose their z: (1, 2, 5) becomes (1, 2).
        mesh.Outline.clear();
        for (Vec3 p : points) mesh.Outline.push_back({p.x, p.y});
      });
}

// Creates a default material when the list is empty, so specular, texture and textureScale work in
// any order and without a colour. Only the first material is reached: with three in the list, a
// new specular leaves the other two as they were.
Material& First(MeshRenderer& r) {
  if (r.Materials.empty()) r.Materials.emplace_back();
  return r.Materials.front();
}

// Replaces the whole Settings, so anything set before is lost: rate 5 followed by preset "Fire"
// ends at 60, while the preset followed by rate 5 ends at 5.
void SetPreset(ParticleEmitter& emitter, const std::string& name) {
  if (const std::optional<ParticleSettings> preset = ParticleSettings::Preset(name)) {
    emitter.Settings = *preset;
    return;
  }
  Log::Warning("ParticleEmitter on \"" + emitter.Object().Path() + "\": unknown preset '" + name + "' (" +
               ParticleSettings::kPresetNames + "); its settings stay as they were");
}

// Changes the shape alone; ShapeRadius and ConeAngle keep their values. Names must match exactly,
// so "sphere" only logs the warning.
void SetShape(ParticleEmitter& emitter, const std::string& name) {
  static const std::pair<const char*, ParticleShape> kShapes[] = {
      {"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}};
  for (const auto& [shapeName, shape] : kShapes)
    if (name == shapeName) {
      emitter.Settings.Shape = shape;
      return;
    }
  Log::Warning("ParticleEmitter on \"" + emitter.Object().Path() + "\": unknown shape '" + name +
               "' (Point, Sphere or Cone); the shape stays as it was");
}

// Every setting under its own name; "preset" first in a file, then the settings it changes.
void RegisterParticleEmitter() {
  using E = ParticleEmitter;
  // Makes a setter for one member of the nested Settings, which a plain pointer to a member of the
  // emitter cannot reach. For Rate the result does e.Settings.Rate = value. The member pointer is
  // captured by value because the parameter is gone once setting returns.
  auto setting = [](auto member) {
    return [member](E& e, const auto& value) { e.Settings.*member = value; };
  };
  // A new ParticleSettings field needs its own line here before data can set it.
  ComponentRegistry::Instance()
      .Register<E>("ParticleEmitter")
      .Property<std::string>("preset", SetPreset)
      .Property<float>("rate", setting(&ParticleSettings::Rate))
      .Property<int>("burst", setting(&ParticleSettings::Burst))
      .Property<float>("burstInterval", setting(&ParticleSettings::BurstInterval))
      .Property<float>("burstSpread", setting(&ParticleSettings::BurstSpread))
      .Property<float>("duration", setting(&ParticleSettings::Duration))
      .Property<float>("lifetime", setting(&ParticleSettings::Lifetime))
      .Property<float>("lifetimeJitter", setting(&ParticleSettings::LifetimeJitter))
      .Property<float>("startSpeed", setting(&ParticleSettings::StartSpeed))
      .Property<float>("speedJitter", setting(&ParticleSettings::SpeedJitter))
      .Property<float>("startSize", setting(&ParticleSettings::StartSize))
      .Property<float>("endSize", setting(&ParticleSettings::EndSize))
      .Property<Color>("startColor", setting(&ParticleSettings::StartColor))
      .Property<Color>("startColorAlt", setting(&ParticleSettings::StartColorAlt))
      .Property<bool>("colorPerBurst", setting(&ParticleSettings::ColorPerBurst))
      .Property<Color>("endColor", setting(&ParticleSettings::EndColor))
      .Property<float>("gravityScale", setting(&ParticleSettings::GravityScale))
      .Property<float>("drag", setting(&ParticleSettings::Drag))
      .Property<std::string>("shape", SetShape)
      .Property<float>("shapeRadius", setting(&ParticleSettings::ShapeRadius))
      .Property<float>("coneAngle", setting(&ParticleSettings::ConeAngle))
      .Property<bool>("additive", setting(&ParticleSettings::Additive))
      .Property<bool>("playOnEnable", setting(&ParticleSettings::PlayOnEnable))
      .Property<int>("maxParticles", setting(&ParticleSettings::MaxParticles));
}

}  // namespace

// The registry learns these names only when this runs, so call it before anything creates the
// components by name.
void RegisterRenderComponents() {
  auto& registry = ComponentRegistry::Instance();
  // Registered without fields; a ProceduralMesh on the same object fills in its mesh, or adds the
  // filter if there is none.
  registry.Register<MeshFilter>("MeshFilter");
  registry.Register<MeshRenderer>("MeshRenderer")
      .Property<Color>("color", [](MeshRenderer& r, const Color& c) { r.SetColor(c); })
      .Property<std::vector<Color>>("colors", [](MeshRenderer& r, const std::vector<Color>& colors) { r.SetColors(colors); })
      .Property<float>("specular", [](MeshRenderer& r, const float& s) { First(r).Specular = s; })
      .Property<std::string>("texture", [](MeshRenderer& r, const std::string& name) { First(r).Texture = name; })
      .Property<Vec2>("textureScale", [](MeshRenderer& r, const Vec2& scale) { First(r).TextureScale = scale; })
      .Field("castShadows", &MeshRenderer::CastShadows);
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
      .Field("ambient", &Light::Ambient)
      .Field("groundAmbient", &Light::GroundAmbient);
  RegisterParticleEmitter();
}

}  // namespace crash
