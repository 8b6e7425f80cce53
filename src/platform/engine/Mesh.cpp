/*
 * Derives triangle counts, bounds, normals, a joined index list and volume from a mesh's positions
 * and submeshes. Nothing is cached, so each call walks the data again; only RecalculateNormals
 * writes to the mesh.
 */
#include "platform/engine/Mesh.h"

namespace crash {

std::size_t Mesh::TriangleCount() const {
  std::size_t n = 0;
  for (const auto& s : Submeshes) n += s.size() / 3;
  return n;
}

Bounds Mesh::ComputeBounds() const {
  if (Positions.empty()) return {};
  Bounds b{Positions.front(), Positions.front()};
  for (const Vec3& p : Positions) b.Encapsulate(p);
  return b;
}

void Mesh::RecalculateNormals() {
  Normals.assign(Positions.size(), Vec3{});
  for (const auto& s : Submeshes) {
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vec3 a = Positions[s[i]], b = Positions[s[i + 1]], c = Positions[s[i + 2]];
      // Left unnormalized: its length is twice the triangle's area, so larger triangles weigh more
      // in the sums below.
      const Vec3 n = Cross(b - a, c - a);
      Normals[s[i]] += n;
      Normals[s[i + 1]] += n;
      Normals[s[i + 2]] += n;
    }
  }
  for (Vec3& n : Normals) n = n.Normalized();
}

std::vector<std::uint32_t> Mesh::AllIndices() const {
  std::vector<std::uint32_t> out;
  for (const auto& s : Submeshes) out.insert(out.end(), s.begin(), s.end());
  return out;
}

double Mesh::Volume() const {
  double v = 0;
  for (const auto& s : Submeshes) {
    for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vec3 a = Positions[s[i]], b = Positions[s[i + 1]], c = Positions[s[i + 2]];
      // Signed volume of the tetrahedron from the origin to this triangle. Triangles facing the
      // origin subtract.
      v += static_cast<double>(Dot(a, Cross(b, c))) / 6.0;
    }
  }
  return v;
}

}  // namespace crash
