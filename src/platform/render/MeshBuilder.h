#pragma once
// Procedural meshes for scene geometry and vehicles. Every mesh is closed (watertight once equal
// positions are merged), its triangles wind so the geometric normal points outwards, and each
// vertex carries an outward normal and a UV. One submesh per mesh.
//
// Shapes are centred on the origin of their bounding box; sizes in metres.
// UVs: flat faces are projected in metres (a texture repeats once a metre); shapes of revolution
// take u once around (0..1) and v in metres down the profile.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Mesh.h"

namespace crash {

class MeshBuilder {
 public:
  /// A box with hard edges; `size` is the full extent on each axis.
  static Mesh Box(Vec3 size);
  /// A cylinder along Y: `height` in total, smooth side, flat caps; `segments` around (at least 3).
  static Mesh Cylinder(float radius, float height, int segments = 24);
  /// A capsule along Y: `height` in total including both half-sphere ends (at least 2 × radius).
  static Mesh Capsule(float radius, float height, int segments = 24);
  /// A sphere with `segments` around and half as many rings from pole to pole.
  static Mesh Sphere(float radius, int segments = 24);
  /// A ramp: the full `size` box cut along its diagonal, low edge at -Z, high face at +Z, flat on
  /// the bottom, so driving along +Z goes up the slope.
  static Mesh Wedge(Vec3 size);
  /// The outline (XY plane, either direction, convex or concave) extruded along Z over `depth`,
  /// from -depth / 2 to +depth / 2. An outline that crosses itself gives an empty mesh.
  static Mesh Extrude(const std::vector<Vec2>& outline, float depth);
};

}  // namespace crash
