/*
 * Turns shape numbers into meshes and shares them between equal shapes. Rebuild passes the
 * component's own fields to Build, which makes a text key from them, looks for a living mesh under
 * that key and builds one only when there is none. The table holds weak pointers, so a mesh lives
 * only as long as something outside uses it.
 */
#include "platform/render/ProceduralMesh.h"

#include <iomanip>
#include <map>
#include <sstream>
#include <string>

#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshBuilder.h"

namespace crash {
namespace {

// Covers fields the shape may not read: two spheres differing only in Height get separate meshes.
// A default box gives "0 1 1 1 0.5 2 24 0". A new field that affects the mesh must be added here.
std::string ShapeKey(const ProceduralShape& s) {
  std::ostringstream key;
  key << std::setprecision(9);  // exact for floats: nearly equal shapes must not share a mesh
  key << static_cast<int>(s.Shape) << ' ' << s.Size.x << ' ' << s.Size.y << ' ' << s.Size.z << ' ' << s.Radius << ' '
      << s.Height << ' ' << s.Segments << ' ' << s.Faceted;
  for (Vec2 p : s.Outline) key << ' ' << p.x << ',' << p.y;
  return key.str();
}

Mesh BuildMesh(const ProceduralShape& s) {
  switch (s.Shape) {
    case MeshShape::Box: return MeshBuilder::Box(s.Size);
    case MeshShape::Cylinder: return MeshBuilder::Cylinder(s.Radius, s.Height, s.Segments);
    case MeshShape::Capsule: return MeshBuilder::Capsule(s.Radius, s.Height, s.Segments);
    case MeshShape::Sphere: return MeshBuilder::Sphere(s.Radius, s.Segments);
    case MeshShape::Wedge: return MeshBuilder::Wedge(s.Size);
    case MeshShape::Extrusion: return MeshBuilder::Extrude(s.Outline, s.Size.z);
  }
  // Reached only by a value outside the enum.
  return MeshBuilder::Box(s.Size);
}

}  // namespace

std::shared_ptr<const Mesh> ProceduralMesh::Build(const ProceduralShape& shape) {
  // Main thread only, like the rest of the scene.
  static std::map<std::string, std::weak_ptr<const Mesh>> s_Shared;
  const std::string key = ShapeKey(shape);
  if (auto it = s_Shared.find(key); it != s_Shared.end())
    if (auto mesh = it->second.lock()) return mesh;
  // Sweeping on each miss keeps dead keys from piling up.
  std::erase_if(s_Shared, [](const auto& entry) { return entry.second.expired(); });
  Mesh built = BuildMesh(shape);
  // Without normals the renderer lights each triangle flat.
  if (shape.Faceted) built.Normals.clear();
  auto mesh = std::make_shared<const Mesh>(std::move(built));
  s_Shared[key] = mesh;
  return mesh;
}

// Only this filter's pointer changes; others sharing the old mesh keep it.
void ProceduralMesh::Rebuild() {
  auto* filter = Object().GetComponent<MeshFilter>();
  if (!filter) filter = Object().AddComponent<MeshFilter>();
  filter->SharedMesh = Build(*this);
}

}  // namespace crash
