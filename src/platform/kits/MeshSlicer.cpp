#include "platform/kits/MeshSlicer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/kits/CutLoops.h"
#include "platform/render/PolygonTriangulation.h"

namespace crash {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// The cutting plane with an orthonormal frame in it: (U, V, Normal) is right-handed, so a loop
// running counter-clockwise in (U, V) runs counter-clockwise seen from the side Normal points to.
struct CutPlane {
  Vec3 Normal, Origin, U, V;
  // Vertices nearer the plane than this (metres) lie on it; they count as above it, as though
  // the plane sat a hair lower, so the halves stay consistent where the mesh touches the plane.
  float Tolerance = 0;

  CutPlane(Vec3 point, Vec3 normal, float tolerance) : Normal(normal.Normalized()), Origin(point), Tolerance(tolerance) {
    const Vec3 helper = std::fabs(Normal.x) < 0.9f ? Vec3::Right() : Vec3::Up();
    U = Cross(helper, Normal).Normalized();
    V = Cross(Normal, U);
  }
  float Distance(Vec3 p) const { return Dot(Normal, p - Origin); }
  Vec2 Project(Vec3 p) const { return {Dot(p - Origin, U), Dot(p - Origin, V)}; }
};

/// One half under construction: the source vertices it uses, the cut vertices on its edges and
/// its triangles per submesh.
class HalfBuilder {
 public:
  HalfBuilder(const Mesh& source, std::size_t submeshCount, const char* suffix)
      : m_Source(source), m_SourceMap(source.Positions.size(), kNone) {
    m_Mesh.Name = source.Name + suffix;
    m_Mesh.Submeshes.resize(submeshCount);
  }

  std::uint32_t SourceVertex(std::uint32_t index) {
    std::uint32_t& mapped = m_SourceMap[index];
    if (mapped == kNone)
      mapped = Add(m_Source.Positions[index], HasNormals() ? m_Source.Normals[index] : Vec3{},
                   HasUvs() ? m_Source.Uvs[index] : Vec2{});
    return mapped;
  }

  /// The vertex where the plane crosses the edge from `above` to `below`, a fraction `t` along it.
  std::uint32_t CutVertex(std::uint32_t above, std::uint32_t below, float t) {
    const std::uint64_t key = static_cast<std::uint64_t>(above) << 32 | below;
    if (auto it = m_CutMap.find(key); it != m_CutMap.end()) return it->second;
    const Vec3 position = CutPosition(m_Source, above, below, t);
    const Vec3 normal = HasNormals() ? Lerp(m_Source.Normals[above], m_Source.Normals[below], t).Normalized() : Vec3{};
    const Vec2 uv = HasUvs() ? m_Source.Uvs[above] + (m_Source.Uvs[below] - m_Source.Uvs[above]) * t : Vec2{};
    const std::uint32_t index = Add(position, normal, uv);
    m_CutMap.emplace(key, index);
    return index;
  }

  std::uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv) {
    m_Mesh.Positions.push_back(position);
    if (HasNormals()) m_Mesh.Normals.push_back(normal);
    if (HasUvs()) m_Mesh.Uvs.push_back(uv);
    return static_cast<std::uint32_t>(m_Mesh.Positions.size() - 1);
  }

  /// Adds the triangle unless two of its corners coincide (a sliver left where the plane
  /// passes through a vertex); such a triangle has no area and its edges cancel out.
  void Triangle(std::size_t submesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = m_Mesh.Positions;
    if (p[a] == p[b] || p[b] == p[c] || p[c] == p[a]) return;
    auto& list = m_Mesh.Submeshes[submesh];
    list.insert(list.end(), {a, b, c});
  }

  bool Empty() const {
    return std::all_of(m_Mesh.Submeshes.begin(), m_Mesh.Submeshes.end(), [](const auto& s) { return s.empty(); });
  }
  bool HasNormals() const { return m_Source.Normals.size() == m_Source.Positions.size(); }
  bool HasUvs() const { return m_Source.Uvs.size() == m_Source.Positions.size(); }
  Mesh Take() { return std::move(m_Mesh); }

  /// The same computation for every triangle sharing the edge, so both halves and all
  /// neighbours get bit-identical points.
  static Vec3 CutPosition(const Mesh& source, std::uint32_t above, std::uint32_t below, float t) {
    const Vec3 a = source.Positions[above];
    return t == 0 ? a : a + (source.Positions[below] - a) * t;
  }

 private:
  const Mesh& m_Source;
  Mesh m_Mesh;
  std::vector<std::uint32_t> m_SourceMap;
  std::unordered_map<std::uint64_t, std::uint32_t> m_CutMap;
};

class Slicer {
 public:
  Slicer(const Mesh& mesh, const CutPlane& plane, std::size_t submeshCount)
      : m_Mesh(mesh), m_Plane(plane), m_Upper(mesh, submeshCount, "_Upper"), m_Lower(mesh, submeshCount, "_Lower") {
    m_Distance.reserve(mesh.Positions.size());
    for (Vec3 p : mesh.Positions) m_Distance.push_back(plane.Distance(p));
  }

  /// Whether vertices lie clearly on both sides of the plane.
  bool Crosses() const {
    bool above = false, below = false;
    for (const auto& submesh : m_Mesh.Submeshes)
      for (std::uint32_t i : submesh) {
        above = above || m_Distance[i] > m_Plane.Tolerance;
        below = below || m_Distance[i] < -m_Plane.Tolerance;
      }
    return above && below;
  }

  void ClipTriangles() {
    for (std::size_t s = 0; s < m_Mesh.Submeshes.size(); ++s) {
      const auto& list = m_Mesh.Submeshes[s];
      for (std::size_t i = 0; i + 2 < list.size(); i += 3) ClipTriangle(s, {list[i], list[i + 1], list[i + 2]});
    }
  }

  void AddCaps(std::size_t capSubmesh) {
    std::vector<CutSegment> flat;
    flat.reserve(m_Segments.size() / 2);
    for (std::size_t i = 0; i + 1 < m_Segments.size(); i += 2)
      flat.push_back({m_Plane.Project(m_Segments[i]), m_Plane.Project(m_Segments[i + 1])});
    const CutLoopSet loops = CutLoops::Build(flat, m_Plane.Tolerance);
    const auto triangles = PolygonTriangulation::TriangulateLoops(loops.Points, loops.Loops);
    if (triangles.empty()) return;
    std::vector<std::uint32_t> upper(loops.Points.size(), kNone), lower(loops.Points.size(), kNone);
    for (const auto& t : triangles) {
      std::array<std::uint32_t, 3> u{}, l{};
      for (int k = 0; k < 3; ++k) {
        u[k] = CapVertex(m_Upper, upper, loops, t[k], -m_Plane.Normal);
        l[k] = CapVertex(m_Lower, lower, loops, t[k], m_Plane.Normal);
      }
      // The loops run counter-clockwise seen from above: the lower half's cap faces up as
      // they are, the upper half's faces down, reversed.
      m_Lower.Triangle(capSubmesh, l[0], l[1], l[2]);
      m_Upper.Triangle(capSubmesh, u[0], u[2], u[1]);
    }
  }

  SliceResult Finish() {
    if (m_Upper.Empty() || m_Lower.Empty()) return {};
    return {std::make_shared<Mesh>(m_Upper.Take()), std::make_shared<Mesh>(m_Lower.Take()), true};
  }

 private:
  bool Above(std::uint32_t vertex) const { return m_Distance[vertex] >= -m_Plane.Tolerance; }

  // The fraction along the edge from an above vertex to a below one where the plane crosses.
  float CrossingFraction(std::uint32_t above, std::uint32_t below) const {
    const float da = m_Distance[above], db = m_Distance[below];
    return da <= m_Plane.Tolerance ? 0.0f : da / (da - db);
  }

  std::uint32_t Cut(HalfBuilder& half, std::uint32_t a, std::uint32_t b) const {
    return Above(a) ? half.CutVertex(a, b, CrossingFraction(a, b)) : half.CutVertex(b, a, CrossingFraction(b, a));
  }

  Vec3 CutPoint(std::uint32_t a, std::uint32_t b) const {
    return Above(a) ? HalfBuilder::CutPosition(m_Mesh, a, b, CrossingFraction(a, b))
                    : HalfBuilder::CutPosition(m_Mesh, b, a, CrossingFraction(b, a));
  }

  void ClipTriangle(std::size_t submesh, std::array<std::uint32_t, 3> v) {
    const int above = Above(v[0]) + Above(v[1]) + Above(v[2]);
    if (above == 3 || above == 0) {
      HalfBuilder& half = above == 3 ? m_Upper : m_Lower;
      half.Triangle(submesh, half.SourceVertex(v[0]), half.SourceVertex(v[1]), half.SourceVertex(v[2]));
      return;
    }
    // Turn the corners (keeping the winding) so the one alone on its side comes first.
    while (Above(v[0]) == Above(v[1]) || Above(v[0]) == Above(v[2])) std::rotate(v.begin(), v.begin() + 1, v.end());
    const std::uint32_t a = v[0], b = v[1], c = v[2];
    HalfBuilder& alone = Above(a) ? m_Upper : m_Lower;
    HalfBuilder& pair = Above(a) ? m_Lower : m_Upper;
    alone.Triangle(submesh, alone.SourceVertex(a), Cut(alone, a, b), Cut(alone, c, a));
    const std::uint32_t ab = Cut(pair, a, b), ca = Cut(pair, c, a);
    pair.Triangle(submesh, ab, pair.SourceVertex(b), pair.SourceVertex(c));
    pair.Triangle(submesh, ab, pair.SourceVertex(c), ca);
    // The cut edge runs from where the outline goes below the plane to where it comes back
    // up: that way round it borders the lower half's cap counter-clockwise seen from above.
    const Vec3 pab = CutPoint(a, b), pca = CutPoint(c, a);
    if (pab == pca) return;
    if (Above(a))
      m_Segments.insert(m_Segments.end(), {pab, pca});
    else
      m_Segments.insert(m_Segments.end(), {pca, pab});
  }

  // The cap's vertex for a welded loop point: at the exact 3D point of the cut that gave the
  // weld its place, so the cap meets the cut triangles without a crack.
  std::uint32_t CapVertex(HalfBuilder& half, std::vector<std::uint32_t>& map, const CutLoopSet& loops,
                          std::uint32_t point, Vec3 normal) const {
    if (map[point] != kNone) return map[point];
    const Vec3 position = m_Segments[loops.Origin[point]];
    const Vec2 uv = m_Plane.Project(position);
    map[point] = half.Add(position, normal, uv);
    return map[point];
  }

  const Mesh& m_Mesh;
  const CutPlane& m_Plane;
  std::vector<float> m_Distance;
  HalfBuilder m_Upper, m_Lower;
  std::vector<Vec3> m_Segments;  // pairs: from, to
};

float WeldTolerance(const Mesh& mesh) {
  const Vec3 size = mesh.ComputeBounds().Size();
  return 1e-5f * std::max(1.0f, std::max({size.x, size.y, size.z}));
}

}  // namespace

SliceResult SliceMesh(const Mesh& mesh, Vec3 planePoint, Vec3 planeNormal, int capMaterialIndex) {
  assert(planeNormal.SqrLength() > 0 && "the cutting plane needs a normal");
  assert(capMaterialIndex >= 0 && "the cap needs a submesh");
  if (planeNormal.SqrLength() <= 0 || mesh.Positions.empty()) return {};
  const CutPlane plane(planePoint, planeNormal, WeldTolerance(mesh));
  const std::size_t capSubmesh = static_cast<std::size_t>(std::max(0, capMaterialIndex));
  Slicer slicer(mesh, plane, std::max(mesh.Submeshes.size(), capSubmesh + 1));
  if (!slicer.Crosses()) return {};
  slicer.ClipTriangles();
  slicer.AddCaps(capSubmesh);
  return slicer.Finish();
}

}  // namespace crash
