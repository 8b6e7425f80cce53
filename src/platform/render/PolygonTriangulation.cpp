#include "platform/render/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace crash {
namespace {

using Loop = std::vector<std::uint32_t>;
using Triangle = PolygonTriangulation::Triangle;

struct P2 {
  double x, y;
};

double Cross(P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

class Cap {
 public:
  explicit Cap(const std::vector<Vec2>& points) {
    double extent = 0;
    m_Points.reserve(points.size());
    for (Vec2 p : points) {
      m_Points.push_back({p.x, p.y});
      extent = std::max({extent, std::fabs(static_cast<double>(p.x)), std::fabs(static_cast<double>(p.y))});
    }
    // Twice a triangle's area below this counts as none: a straight corner.
    m_AreaEpsilon = 1e-12 * std::max(1.0, extent * extent);
  }

  double SignedArea(const Loop& loop) const {
    double area = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const P2 a = m_Points[loop[i]], b = m_Points[loop[(i + 1) % loop.size()]];
      area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5;
  }

  bool Contains(const Loop& loop, P2 p) const {
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
      const P2 a = m_Points[loop[i]], b = m_Points[loop[j]];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  }

  const P2& At(std::uint32_t index) const { return m_Points[index]; }

  /// Joins `hole` (clockwise) into `outline` (counter-clockwise) through a bridge from the
  /// hole's rightmost point to a point of the outline it can see.
  void Bridge(Loop& outline, const Loop& hole) const {
    std::size_t m = 0;
    for (std::size_t i = 1; i < hole.size(); ++i)
      if (At(hole[i]).x > At(hole[m]).x) m = i;
    const std::size_t p = VisibleOutlinePoint(outline, At(hole[m]));
    Loop merged(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(p) + 1);
    for (std::size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
    merged.insert(merged.end(), outline.begin() + static_cast<std::ptrdiff_t>(p), outline.end());
    outline = std::move(merged);
  }

  /// Ear clipping of one loop, triangles wound as the loop is.
  void Clip(const Loop& loop, std::vector<Triangle>& out) const {
    const std::size_t n = loop.size();
    if (n < 3) return;
    const double sign = SignedArea(loop) >= 0 ? 1 : -1;
    std::vector<std::size_t> prev(n), next(n);
    for (std::size_t i = 0; i < n; ++i) {
      prev[i] = (i + n - 1) % n;
      next[i] = (i + 1) % n;
    }
    auto corner = [&](std::size_t i) {
      return sign * Cross(At(loop[prev[i]]), At(loop[i]), At(loop[next[i]]));
    };
    auto clip = [&](std::size_t i) {
      out.push_back({loop[prev[i]], loop[i], loop[next[i]]});
      next[prev[i]] = next[i];
      prev[next[i]] = prev[i];
    };
    std::size_t remaining = n, current = 0, misses = 0;
    while (remaining > 3) {
      if (IsEar(loop, prev, next, current, sign)) {
        const std::size_t after = next[current];
        clip(current);
        current = after;
        --remaining;
        misses = 0;
        continue;
      }
      current = next[current];
      if (++misses < remaining) continue;
      // No ear left (the loop crosses itself): take the most convex corner anyway, so every
      // point still ends up in a triangle.
      std::size_t best = current;
      for (std::size_t i = next[current]; i != current; i = next[i])
        if (corner(i) > corner(best)) best = i;
      current = next[best];
      clip(best);
      --remaining;
      misses = 0;
    }
    out.push_back({loop[prev[current]], loop[current], loop[next[current]]});
  }

 private:
  bool IsEar(const Loop& loop, const std::vector<std::size_t>& prev, const std::vector<std::size_t>& next,
             std::size_t i, double sign) const {
    const std::size_t ia = prev[i], ic = next[i];
    const P2 a = At(loop[ia]), b = At(loop[i]), c = At(loop[ic]);
    if (sign * Cross(a, b, c) <= m_AreaEpsilon) return false;
    // Only a corner that is not convex can lie inside an ear; points repeated by a bridge, at
    // the ear's own corners, do not count.
    for (std::size_t j = next[ic]; j != ia; j = next[j]) {
      const std::uint32_t q = loop[j];
      if (q == loop[ia] || q == loop[i] || q == loop[ic]) continue;
      if (sign * Cross(At(loop[prev[j]]), At(q), At(loop[next[j]])) > m_AreaEpsilon) continue;
      const P2 p = At(q);
      if (sign * Cross(a, b, p) >= -m_AreaEpsilon && sign * Cross(b, c, p) >= -m_AreaEpsilon &&
          sign * Cross(c, a, p) >= -m_AreaEpsilon)
        return false;
    }
    return true;
  }

  // The outline point the bridge from `m` goes to: cast a ray from m towards +x, take the
  // nearest outline edge it hits and that edge's right end, unless a corner of the outline lies
  // in the triangle between; then the corner nearest the ray's direction.
  std::size_t VisibleOutlinePoint(const Loop& outline, P2 m) const {
    const std::size_t n = outline.size();
    double hitX = std::numeric_limits<double>::infinity();
    std::size_t hitEdge = n;
    for (std::size_t i = 0; i < n; ++i) {
      const P2 a = At(outline[i]), b = At(outline[(i + 1) % n]);
      if ((a.y > m.y) == (b.y > m.y)) continue;
      const double x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x >= m.x && x < hitX) {
        hitX = x;
        hitEdge = i;
      }
    }
    if (hitEdge == n) return NearestPoint(outline, m);
    std::size_t p = At(outline[hitEdge]).x >= At(outline[(hitEdge + 1) % n]).x ? hitEdge : (hitEdge + 1) % n;
    const P2 hit{hitX, m.y}, pp = At(outline[p]);
    double bestCos = -2, bestDistance = std::numeric_limits<double>::infinity();
    const double triangleSign = Cross(m, hit, pp) >= 0 ? 1 : -1;
    for (std::size_t i = 0; i < n; ++i) {
      if (i == p) continue;
      const P2 r = At(outline[i]);
      const bool reflex = Cross(At(outline[(i + n - 1) % n]), r, At(outline[(i + 1) % n])) <= m_AreaEpsilon;
      if (!reflex) continue;
      if (triangleSign * Cross(m, hit, r) < 0 || triangleSign * Cross(hit, pp, r) < 0 ||
          triangleSign * Cross(pp, m, r) < 0)
        continue;
      const double dx = r.x - m.x, dy = r.y - m.y, distance = std::hypot(dx, dy);
      if (distance <= 0) continue;
      const double cosine = dx / distance;
      if (cosine > bestCos || (cosine == bestCos && distance < bestDistance)) {
        bestCos = cosine;
        bestDistance = distance;
        p = i;
      }
    }
    return p;
  }

  std::size_t NearestPoint(const Loop& outline, P2 m) const {
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const P2 r = At(outline[i]);
      const double d = std::hypot(r.x - m.x, r.y - m.y);
      if (d < bestDistance) {
        bestDistance = d;
        best = i;
      }
    }
    return best;
  }

  std::vector<P2> m_Points;
  double m_AreaEpsilon = 0;
};

struct Outline {
  Loop Points;
  double Area;
  std::vector<const Loop*> Holes;
};

float Cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Points closer than this (metres) count as one, and a corner bending less than this (as twice
// the triangle's area) counts as straight.
constexpr float kEpsilon = 1e-6f;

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

std::vector<PolygonTriangulation::Triangle> PolygonTriangulation::Triangulate(const std::vector<Vec2>& outline) {
  if (outline.size() < 3 || CrossesItself(outline)) return {};
  Loop ring(outline.size());
  for (std::uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
  if (SignedDoubleArea(outline) < 0) std::reverse(ring.begin(), ring.end());
  return TriangulateLoops(outline, {ring});
}

std::vector<Triangle> PolygonTriangulation::TriangulateLoops(const std::vector<Vec2>& points, const std::vector<Loop>& loops) {
  const Cap cap(points);
  std::vector<Outline> outlines;
  std::vector<const Loop*> clockwise;
  for (const Loop& loop : loops) {
    if (loop.size() < 3) continue;
    const double area = cap.SignedArea(loop);
    if (area >= 0)
      outlines.push_back({loop, area, {}});
    else
      clockwise.push_back(&loop);
  }
  std::vector<Triangle> out;
  for (const Loop* loop : clockwise) {
    Outline* around = nullptr;
    for (Outline& o : outlines)
      if ((!around || o.Area < around->Area) && cap.Contains(o.Points, cap.At(loop->front()))) around = &o;
    if (around)
      around->Holes.push_back(loop);
    else
      cap.Clip(*loop, out);
  }
  for (Outline& o : outlines) {
    // Rightmost holes first, so each later bridge still finds the outline to its right.
    auto rightmost = [&](const Loop* l) {
      double x = -std::numeric_limits<double>::infinity();
      for (std::uint32_t i : *l) x = std::max(x, cap.At(i).x);
      return x;
    };
    std::sort(o.Holes.begin(), o.Holes.end(), [&](const Loop* a, const Loop* b) { return rightmost(a) > rightmost(b); });
    for (const Loop* hole : o.Holes) cap.Bridge(o.Points, *hole);
    cap.Clip(o.Points, out);
  }
  return out;
}

}  // namespace crash
