#pragma once
// Fills its object's MeshFilter with a procedural shape (adding the filter when missing), so a
// scene file can describe geometry by a few numbers. The mesh is built when the component wakes,
// from the shape fields as they are then; after changing them later, call Rebuild. Equal shapes
// alive at the same time share one mesh (and so one GPU buffer).

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

namespace crash {

enum class MeshShape { Box, Cylinder, Capsule, Sphere, Wedge, Extrusion };

/// The numbers a shape is made from; each shape reads the ones named beside it (metres).
struct ProceduralShape {
  MeshShape Shape = MeshShape::Box;
  Vec3 Size{1, 1, 1};         // Box, Wedge: full extents; Extrusion: z is the depth
  float Radius = 0.5f;        // Cylinder, Capsule, Sphere
  float Height = 2;           // Cylinder, Capsule: along Y, in total
  int Segments = 24;          // Cylinder, Capsule, Sphere: around the Y axis
  std::vector<Vec2> Outline;  // Extrusion: the outline in the XY plane
  bool Faceted = false;       // every triangle shows its own face (no smooth normals): the low-poly look

  static ProceduralShape Box(Vec3 size) { return Make(MeshShape::Box, [&](ProceduralShape& s) { s.Size = size; }); }
  static ProceduralShape Wedge(Vec3 size) { return Make(MeshShape::Wedge, [&](ProceduralShape& s) { s.Size = size; }); }
  static ProceduralShape Sphere(float radius) {
    return Make(MeshShape::Sphere, [&](ProceduralShape& s) { s.Radius = radius; });
  }
  static ProceduralShape Cylinder(float radius, float height) {
    return Make(MeshShape::Cylinder, [&](ProceduralShape& s) { s.Radius = radius; s.Height = height; });
  }
  static ProceduralShape Capsule(float radius, float height) {
    return Make(MeshShape::Capsule, [&](ProceduralShape& s) { s.Radius = radius; s.Height = height; });
  }
  static ProceduralShape Extrusion(std::vector<Vec2> outline, float depth) {
    return Make(MeshShape::Extrusion, [&](ProceduralShape& s) { s.Outline = std::move(outline); s.Size.z = depth; });
  }

 private:
  template <class Fn> static ProceduralShape Make(MeshShape shape, Fn&& set) {
    ProceduralShape s;
    s.Shape = shape;
    set(s);
    return s;
  }
};

/// The shape's numbers are the component's fields.
class ProceduralMesh : public Component, public ProceduralShape {
 public:
  ProceduralMesh() = default;
  explicit ProceduralMesh(ProceduralShape shape) : ProceduralShape(std::move(shape)) {}

  void Awake() override { Rebuild(); }
  /// Builds the mesh from the current fields into the object's MeshFilter.
  void Rebuild();

  /// The mesh of a shape, shared with every equal shape still alive.
  static std::shared_ptr<const Mesh> Build(const ProceduralShape& shape);
};

}  // namespace crash
