#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/render/PolygonTriangulation.h"

namespace crash {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

// Appends vertices and triangles to one submesh, orienting every flat face by its outward normal.
class MeshWriter {
 public:
  explicit MeshWriter(const char* name) {
    m_Mesh.Name = name;
    m_Mesh.Submeshes.emplace_back();
  }

  std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    m_Mesh.Positions.push_back(position);
    m_Mesh.Normals.push_back(normal);
    m_Mesh.Uvs.push_back(uv);
    return static_cast<std::uint32_t>(m_Mesh.Positions.size() - 1);
  }

  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& indices = m_Mesh.Submeshes.front();
    indices.insert(indices.end(), {a, b, c});
  }

  /// A flat face: `points` with `triangles` over them (any winding), all facing `normal`.
  void AddFlatFace(const std::vector<Vec3>& points, const std::vector<Triangle>& triangles, Vec3 normal) {
    // v runs up the face (or along +Z on floors and ceilings); u to the right seen from outside.
    const Vec3 reference = std::fabs(normal.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    const Vec3 v = (reference - normal * Dot(reference, normal)).Normalized();
    const Vec3 u = Cross(normal, v);
    const auto base = static_cast<std::uint32_t>(m_Mesh.Positions.size());
    for (Vec3 p : points) AddVertex(p, normal, {Dot(p, u), Dot(p, v)});
    for (const Triangle& t : triangles) {
      const Vec3 a = points[t[0]], b = points[t[1]], c = points[t[2]];
      if (Dot(Cross(b - a, c - a), normal) >= 0) {
        AddTriangle(base + t[0], base + t[1], base + t[2]);
      } else {
        AddTriangle(base + t[0], base + t[2], base + t[1]);
      }
    }
  }

  /// A flat convex polygon, corners in order around it (either direction).
  void AddConvexFace(const std::vector<Vec3>& corners, Vec3 normal) {
    std::vector<Triangle> fan;
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) fan.push_back({0, i, i + 1});
    AddFlatFace(corners, fan, normal);
  }

  Mesh Take() { return std::move(m_Mesh); }

 private:
  Mesh m_Mesh;
};

// One point of the profile of a shape of revolution: its distance from the Y axis, height,
// outward normal in the profile plane (across, up) and the v coordinate.
struct ProfilePoint {
  float Radius;
  float Y;
  Vec2 Normal;
  float V;
};

// Turns the profile (listed from top to bottom) once around the Y axis. Consecutive points at the
// same place mark a hard edge (two normals); points on the axis close the shape at a pole.
Mesh Revolve(const char* name, const std::vector<ProfilePoint>& profile, int segments) {
  segments = std::max(3, segments);
  std::vector<float> cosines(segments + 1), sines(segments + 1);
  for (int i = 0; i < segments; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    cosines[i] = std::cos(angle);
    sines[i] = std::sin(angle);
  }
  // The seam column repeats the first one exactly so the shape closes without a crack.
  cosines[segments] = cosines[0];
  sines[segments] = sines[0];

  MeshWriter writer(name);
  const auto columns = static_cast<std::uint32_t>(segments + 1);
  for (const ProfilePoint& p : profile) {
    for (int i = 0; i <= segments; ++i) {
      const Vec3 position{p.Radius * cosines[i], p.Y, p.Radius * sines[i]};
      const Vec3 normal{p.Normal.x * cosines[i], p.Normal.y, p.Normal.x * sines[i]};
      writer.AddVertex(position, normal.Normalized(), {static_cast<float>(i) / static_cast<float>(segments), p.V});
    }
  }
  for (std::size_t row = 0; row + 1 < profile.size(); ++row) {
    const ProfilePoint& upper = profile[row];
    const ProfilePoint& lower = profile[row + 1];
    if (upper.Radius == lower.Radius && upper.Y == lower.Y) continue;  // a hard edge
    for (std::uint32_t i = 0; i < columns - 1; ++i) {
      const std::uint32_t u0 = static_cast<std::uint32_t>(row) * columns + i, u1 = u0 + 1;
      const std::uint32_t l0 = u0 + columns, l1 = l0 + 1;
      // A ring of radius 0 is a pole: its quads shrink to single triangles.
      if (lower.Radius > 0) writer.AddTriangle(l0, u0, l1);
      if (upper.Radius > 0) writer.AddTriangle(l1, u0, u1);
    }
  }
  return writer.Take();
}

// The quarter or half circle of a sphere-like profile from angle `from` to `to` (radians from
// the top pole), `steps` pieces, centred at height `centreY`; `vStart` is the arc length so far.
void AppendArc(std::vector<ProfilePoint>& profile, float radius, float centreY, float from, float to, int steps,
               float vStart) {
  for (int j = 0; j <= steps; ++j) {
    const float angle = from + (to - from) * static_cast<float>(j) / static_cast<float>(steps);
    // Exact values at the poles and the equator keep the rings closed and the halves aligned.
    float s = std::sin(angle), c = std::cos(angle);
    if (std::fabs(angle) < 1e-6f) { s = 0; c = 1; }
    if (std::fabs(angle - kPi) < 1e-6f) { s = 0; c = -1; }
    if (std::fabs(angle - kPi / 2) < 1e-6f) { s = 1; c = 0; }
    profile.push_back({radius * s, centreY + radius * c, {s, c}, vStart + radius * (angle - from)});
  }
}

}  // namespace

Mesh MeshBuilder::Box(Vec3 size) {
  MeshWriter writer("Box");
  const Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 normal;
      normal[axis] = sign;
      const int a = (axis + 1) % 3, b = (axis + 2) % 3;
      std::vector<Vec3> corners;
      for (auto [sa, sb] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        Vec3 p;
        p[axis] = sign * h[axis];
        p[a] = static_cast<float>(sa) * h[a];
        p[b] = static_cast<float>(sb) * h[b];
        corners.push_back(p);
      }
      writer.AddConvexFace(corners, normal);
    }
  }
  return writer.Take();
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
  const float top = height / 2, bottom = -height / 2;
  const std::vector<ProfilePoint> profile{
      {0, top, {0, 1}, 0},
      {radius, top, {0, 1}, radius},
      {radius, top, {1, 0}, radius},
      {radius, bottom, {1, 0}, radius + height},
      {radius, bottom, {0, -1}, radius + height},
      {0, bottom, {0, -1}, 2 * radius + height},
  };
  return Revolve("Cylinder", profile, segments);
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments) {
  const float straight = std::max(0.0f, height - 2 * radius);
  const int steps = std::max(2, segments / 4);
  std::vector<ProfilePoint> profile;
  AppendArc(profile, radius, straight / 2, 0, kPi / 2, steps, 0);
  AppendArc(profile, radius, -straight / 2, kPi / 2, kPi, steps, radius * kPi / 2 + straight);
  return Revolve("Capsule", profile, segments);
}

Mesh MeshBuilder::Sphere(float radius, int segments) {
  std::vector<ProfilePoint> profile;
  AppendArc(profile, radius, 0, 0, kPi, std::max(2, segments / 2), 0);
  return Revolve("Sphere", profile, segments);
}

Mesh MeshBuilder::Wedge(Vec3 size) {
  MeshWriter writer("Wedge");
  const Vec3 h = size * 0.5f;
  const Vec3 backLeft{-h.x, -h.y, -h.z}, backRight{h.x, -h.y, -h.z};
  const Vec3 frontLeft{-h.x, -h.y, h.z}, frontRight{h.x, -h.y, h.z};
  const Vec3 topLeft{-h.x, h.y, h.z}, topRight{h.x, h.y, h.z};
  writer.AddConvexFace({backLeft, backRight, frontRight, frontLeft}, {0, -1, 0});
  writer.AddConvexFace({frontLeft, frontRight, topRight, topLeft}, {0, 0, 1});
  writer.AddConvexFace({backLeft, backRight, topRight, topLeft}, Vec3{0, size.z, -size.y}.Normalized());
  writer.AddConvexFace({backLeft, frontLeft, topLeft}, {-1, 0, 0});
  writer.AddConvexFace({backRight, frontRight, topRight}, {1, 0, 0});
  return writer.Take();
}

Mesh MeshBuilder::Extrude(const std::vector<Vec2>& outline, float depth) {
  std::vector<Vec2> ring = PolygonTriangulation::Simplify(outline);
  if (PolygonTriangulation::SignedDoubleArea(ring) < 0) std::reverse(ring.begin(), ring.end());
  const std::vector<Triangle> cap = PolygonTriangulation::Triangulate(ring);
  MeshWriter writer("Extrusion");
  if (cap.empty()) return writer.Take();
  const float front = depth / 2, back = -depth / 2;
  std::vector<Vec3> frontPoints, backPoints;
  for (Vec2 p : ring) {
    frontPoints.push_back({p.x, p.y, front});
    backPoints.push_back({p.x, p.y, back});
  }
  writer.AddFlatFace(frontPoints, cap, {0, 0, 1});
  writer.AddFlatFace(backPoints, cap, {0, 0, -1});
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const std::size_t j = (i + 1) % ring.size();
    const Vec2 edge = ring[j] - ring[i];
    // The ring runs counter-clockwise, so the outside is on the right of each edge.
    const Vec3 normal = Vec3{edge.y, -edge.x, 0}.Normalized();
    writer.AddConvexFace({backPoints[i], backPoints[j], frontPoints[j], frontPoints[i]}, normal);
  }
  return writer.Take();
}

}  // namespace crash
