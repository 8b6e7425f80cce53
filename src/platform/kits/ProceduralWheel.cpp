#include "platform/kits/ProceduralWheel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshBuilder.h"

namespace crash {
namespace {

enum Submesh { kTyre = 0, kRim = 1, kSpokes = 2, kHub = 3 };

/// A point of a closed cross-section in the wheel's plane of profile: x along the axle, r out
/// from it, with its outward normal (equal points with different normals make a hard edge).
struct ProfilePoint {
  float X, R;
  float NormalX, NormalR;
};

/// Sweeps a closed profile (listed anticlockwise seen with +X to the right and r up) once
/// around the X axis into `submesh`.
void Sweep(Mesh& mesh, int submesh, const std::vector<ProfilePoint>& profile, int segments) {
  const auto base = static_cast<std::uint32_t>(mesh.Positions.size());
  const auto rows = static_cast<std::uint32_t>(profile.size());
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float c = std::cos(angle), sn = std::sin(angle);
    for (const ProfilePoint& p : profile) {
      mesh.Positions.push_back({p.X, p.R * c, p.R * sn});
      mesh.Normals.push_back(Vec3{p.NormalX, p.NormalR * c, p.NormalR * sn}.Normalized());
      mesh.Uvs.push_back({static_cast<float>(s) / static_cast<float>(segments), p.X});
    }
  }
  auto& indices = mesh.Submeshes[static_cast<std::size_t>(submesh)];
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
    for (std::uint32_t i = 0; i < rows; ++i) {
      const std::uint32_t j = (i + 1) % rows;
      const std::uint32_t a = base + s * rows + i, b = base + s * rows + j;
      const std::uint32_t c = base + (s + 1) * rows + i, d = base + (s + 1) * rows + j;
      if (mesh.Positions[a] == mesh.Positions[b]) continue;  // the two sides of a hard edge
      indices.insert(indices.end(), {a, b, c, b, d, c});
    }
}

/// Appends `part` moved by `transform` into `submesh`.
void Append(Mesh& mesh, int submesh, const Mesh& part, const Mat4& transform) {
  const auto base = static_cast<std::uint32_t>(mesh.Positions.size());
  for (std::size_t i = 0; i < part.Positions.size(); ++i) {
    mesh.Positions.push_back(transform.TransformPoint(part.Positions[i]));
    mesh.Normals.push_back(transform.TransformVector(part.Normals[i]).Normalized());
    mesh.Uvs.push_back(i < part.Uvs.size() ? part.Uvs[i] : Vec2{});
  }
  auto& indices = mesh.Submeshes[static_cast<std::size_t>(submesh)];
  for (std::uint32_t index : part.AllIndices()) indices.push_back(base + index);
}

std::vector<ProfilePoint> Ellipse(float centreR, float halfWidth, float halfDepth, int points) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i < points; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
    const float x = std::cos(a), r = std::sin(a);
    profile.push_back({halfWidth * x, centreR + halfDepth * r, x / std::max(1e-4f, halfWidth), r / std::max(1e-4f, halfDepth)});
  }
  return profile;
}

/// A rectangle from r0 to r1 and -w to w, with hard corners.
std::vector<ProfilePoint> Band(float r0, float r1, float w) {
  return {{w, r0, 1, 0},  {w, r1, 1, 0},   {w, r1, 0, 1},   {-w, r1, 0, 1},
          {-w, r1, -1, 0}, {-w, r0, -1, 0}, {-w, r0, 0, -1}, {w, r0, 0, -1}};
}

}  // namespace

Mesh ProceduralWheel::Build(const WheelShape& s) {
  Mesh mesh;
  mesh.Name = "Wheel";
  mesh.Submeshes.resize(4);
  const int segments = std::max(8, s.Segments);
  const float tyreCentre = s.Radius - s.TyreDepth * 0.5f;
  Sweep(mesh, kTyre, Ellipse(tyreCentre, s.TyreWidth * 0.5f, s.TyreDepth * 0.5f, 12), segments);
  const float rimOuter = s.Radius - s.TyreDepth * 0.8f;
  const float rimInner = std::max(s.HubRadius, rimOuter - s.RimDepth);
  Sweep(mesh, kRim, Band(rimInner, rimOuter, s.RimWidth * 0.5f), segments);
  const float spokeLength = std::max(0.0f, rimInner - s.HubRadius * 0.5f);
  if (s.Spokes > 0 && spokeLength > 0) {
    const Mesh spoke = MeshBuilder::Box({s.SpokeWidth, spokeLength, s.SpokeWidth});
    const float middle = s.HubRadius * 0.5f + spokeLength * 0.5f;
    for (int i = 0; i < s.Spokes; ++i) {
      const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(s.Spokes);
      // Alternate spokes lean to the two flanges of the hub, as laced wheels do.
      const float side = (i % 2 == 0 ? 1.0f : -1.0f) * s.HubWidth * 0.25f;
      const Quat turn = Quat::AngleAxis(degrees, Vec3::Right());
      Append(mesh, kSpokes, spoke, Mat4::TRS(turn * Vec3{side * 0.5f, middle, 0}, turn, Vec3::One()));
    }
  }
  const Mesh hub = MeshBuilder::Cylinder(s.HubRadius, s.HubWidth, 12);
  Append(mesh, kHub, hub, Mat4::TRS({}, Quat::AngleAxis(90, Vec3::Forward()), Vec3::One()));
  return mesh;
}

void ProceduralWheel::Rebuild() {
  auto* filter = Object().GetComponent<MeshFilter>();
  if (!filter) filter = Object().AddComponent<MeshFilter>();
  filter->SharedMesh = std::make_shared<const Mesh>(Build(*this));
}

}  // namespace crash
