#pragma once
// Checks on triangle meshes for the slicer tests: closedness with positions welded (hard edges
// duplicate vertices), and geometric face normals.

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Mesh.h"

namespace crash::test {

/// Vertex indices with equal positions (within `tolerance`, a micrometre by default: the slicer
/// gives neighbouring triangles bit-identical cut points, so anything wider would hide cracks
/// and merge legitimately thin slivers) mapped to one id.
inline std::vector<std::uint32_t> WeldedIds(const Mesh& mesh, float tolerance = 1e-6f) {
  std::map<std::tuple<long, long, long>, std::vector<std::uint32_t>> cells;
  std::vector<std::uint32_t> ids(mesh.Positions.size());
  std::vector<Vec3> welded;
  auto cell = [&](float v) { return static_cast<long>(std::floor(v / tolerance)); };
  for (std::uint32_t i = 0; i < mesh.Positions.size(); ++i) {
    const Vec3 p = mesh.Positions[i];
    const long cx = cell(p.x), cy = cell(p.y), cz = cell(p.z);
    std::uint32_t found = UINT32_MAX;
    for (long dx = -1; dx <= 1 && found == UINT32_MAX; ++dx)
      for (long dy = -1; dy <= 1 && found == UINT32_MAX; ++dy)
        for (long dz = -1; dz <= 1 && found == UINT32_MAX; ++dz) {
          auto it = cells.find({cx + dx, cy + dy, cz + dz});
          if (it == cells.end()) continue;
          for (std::uint32_t w : it->second)
            if ((welded[w] - p).Length() <= tolerance) {
              found = w;
              break;
            }
        }
    if (found == UINT32_MAX) {
      found = static_cast<std::uint32_t>(welded.size());
      welded.push_back(p);
      cells[{cx, cy, cz}].push_back(found);
    }
    ids[i] = found;
  }
  return ids;
}

/// Empty when every edge (positions welded) is used by exactly two triangles, once in each
/// direction (closed and consistently wound, no degenerate triangles); otherwise the first
/// problem found.
inline std::string ClosedMeshProblem(const Mesh& mesh) {
  const std::vector<std::uint32_t> id = WeldedIds(mesh);
  std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
  for (const auto& submesh : mesh.Submeshes)
    for (std::size_t i = 0; i + 2 < submesh.size(); i += 3) {
      const std::uint32_t v[3] = {id[submesh[i]], id[submesh[i + 1]], id[submesh[i + 2]]};
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t a = v[k], b = v[(k + 1) % 3];
        if (a == b) return "a triangle with two corners at one place";
        ++directed[{a, b}];
      }
    }
  for (const auto& [edge, count] : directed) {
    auto back = directed.find({edge.second, edge.first});
    const int reverse = back == directed.end() ? 0 : back->second;
    if (count != 1 || reverse != 1)
      return "edge used " + std::to_string(count) + " times one way and " + std::to_string(reverse) + " the other";
  }
  return {};
}

/// The geometric normal of triangle `t` (index into a submesh's list / 3), scaled by twice its area.
inline Vec3 FaceCross(const Mesh& mesh, std::size_t submesh, std::size_t t) {
  const auto& s = mesh.Submeshes[submesh];
  const Vec3 a = mesh.Positions[s[3 * t]], b = mesh.Positions[s[3 * t + 1]], c = mesh.Positions[s[3 * t + 2]];
  return Cross(b - a, c - a);
}

}  // namespace crash::test
