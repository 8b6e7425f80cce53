#include "platform/render/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>

namespace crash {
namespace {

float Cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Points closer than this (metres) count as one, and a corner bending less than this (as twice
// the triangle's area) counts as straight.
constexpr float kEpsilon = 1e-6f;

bool InsideOrOnTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(a, b, p) >= -kEpsilon && Cross2(b, c, p) >= -kEpsilon && Cross2(c, a, p) >= -kEpsilon;
}

// True when two edges of the outline that share no corner touch or cross.
bool CrossesItself(const std::vector<Vec2>& outline) {
  const std::size_t n = outline.size();
  auto sign = [](float v) { return v > kEpsilon ? 1 : (v < -kEpsilon ? -1 : 0); };
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    for (std::size_t j = i + 2; j < n; ++j) {
      if ((j + 1) % n == i) continue;  // the edge before i shares its first corner
      const Vec2 c = outline[j], d = outline[(j + 1) % n];
      const int d1 = sign(Cross2(a, b, c)), d2 = sign(Cross2(a, b, d));
      const int d3 = sign(Cross2(c, d, a)), d4 = sign(Cross2(c, d, b));
      if (d1 * d2 < 0 && d3 * d4 < 0) return true;
      // Touching: a corner lying on the other edge.
      auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) - kEpsilon <= r.x && r.x <= std::max(p.x, q.x) + kEpsilon &&
               std::min(p.y, q.y) - kEpsilon <= r.y && r.y <= std::max(p.y, q.y) + kEpsilon;
      };
      if ((d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
          (d4 == 0 && onSegment(c, d, b)))
        return true;
    }
  }
  return false;
}

}  // namespace

float PolygonTriangulation::SignedDoubleArea(const std::vector<Vec2>& outline) {
  float area = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

std::vector<Vec2> PolygonTriangulation::Simplify(const std::vector<Vec2>& outline) {
  std::vector<Vec2> points;
  for (Vec2 p : outline)
    if (points.empty() || (p - points.back()).Length() > kEpsilon) points.push_back(p);
  while (points.size() > 1 && (points.front() - points.back()).Length() <= kEpsilon) points.pop_back();
  // Dropping one straight corner can straighten its neighbour, so repeat until nothing changes.
  bool changed = true;
  while (changed && points.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      const Vec2 prev = points[(i + points.size() - 1) % points.size()];
      const Vec2 next = points[(i + 1) % points.size()];
      if (std::fabs(Cross2(prev, points[i], next)) <= kEpsilon) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return points;
}

std::vector<std::array<std::uint32_t, 3>> PolygonTriangulation::Triangulate(const std::vector<Vec2>& outline) {
  std::vector<std::array<std::uint32_t, 3>> triangles;
  if (outline.size() < 3 || CrossesItself(outline)) return triangles;
  std::vector<std::uint32_t> ring(outline.size());
  for (std::uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
  if (SignedDoubleArea(outline) < 0) std::reverse(ring.begin(), ring.end());

  auto isEar = [&](std::size_t i) {
    const std::size_t n = ring.size();
    const Vec2 a = outline[ring[(i + n - 1) % n]], b = outline[ring[i]], c = outline[ring[(i + 1) % n]];
    if (Cross2(a, b, c) <= kEpsilon) return false;  // a reflex or straight corner
    for (std::size_t j = 0; j < n; ++j) {
      const Vec2 p = outline[ring[j]];
      if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
      if ((p - a).Length() <= kEpsilon || (p - b).Length() <= kEpsilon || (p - c).Length() <= kEpsilon) continue;
      if (InsideOrOnTriangle(p, a, b, c)) return false;
    }
    return true;
  };

  while (ring.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      if (!isEar(i)) continue;
      const std::size_t n = ring.size();
      triangles.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) return {};  // only a crossing outline has no ear left
  }
  if (Cross2(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > kEpsilon) triangles.push_back({ring[0], ring[1], ring[2]});
  return triangles;
}

}  // namespace crash
