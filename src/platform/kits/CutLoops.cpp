#include "platform/kits/CutLoops.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace crash {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// Points on a grid of tolerance-sized cells; a point is looked up in its cell and the eight
// around it, so two ends within the tolerance always meet whichever cells they fall in.
class PointWelder {
 public:
  PointWelder(CutLoopSet& set, float tolerance)
      : m_Set(set), m_Tolerance(std::max(tolerance, 1e-9f)) {}

  std::uint32_t Weld(Vec2 p, std::uint32_t origin) {
    const std::int64_t cx = Cell(p.x), cy = Cell(p.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        auto range = m_Cells.equal_range(Key(cx + dx, cy + dy));
        for (auto it = range.first; it != range.second; ++it)
          if ((m_Set.Points[it->second] - p).Length() <= m_Tolerance) return it->second;
      }
    const auto index = static_cast<std::uint32_t>(m_Set.Points.size());
    m_Set.Points.push_back(p);
    m_Set.Origin.push_back(origin);
    m_Cells.emplace(Key(cx, cy), index);
    return index;
  }

 private:
  std::int64_t Cell(float v) const { return static_cast<std::int64_t>(std::floor(v / m_Tolerance)); }
  static std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
  }

  CutLoopSet& m_Set;
  float m_Tolerance;
  std::unordered_multimap<std::uint64_t, std::uint32_t> m_Cells;
};

struct Edge {
  std::uint32_t From, To;
  bool Used = false;
};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

class LoopWalker {
 public:
  LoopWalker(const std::vector<Vec2>& points, std::vector<Edge>& edges) : m_Points(points), m_Edges(edges), m_Out(points.size()) {
    for (std::uint32_t e = 0; e < edges.size(); ++e) m_Out[edges[e].From].push_back(e);
  }

  /// The loop that starts with edge `first`, marking its edges used.
  std::vector<std::uint32_t> Walk(std::uint32_t first) {
    std::vector<std::uint32_t> loop;
    std::uint32_t edge = first;
    const std::uint32_t start = m_Edges[first].From;
    while (edge != kNone) {
      m_Edges[edge].Used = true;
      loop.push_back(m_Edges[edge].From);
      if (m_Edges[edge].To == start) break;
      edge = NextEdge(edge);
    }
    return loop;
  }

 private:
  // Of the unused edges leaving the end of `edge`, the one turning furthest to the left.
  std::uint32_t NextEdge(std::uint32_t edge) const {
    const Vec2 from = m_Points[m_Edges[edge].From], at = m_Points[m_Edges[edge].To];
    const Vec2 in = at - from;
    std::uint32_t best = kNone;
    float bestTurn = -std::numeric_limits<float>::infinity();
    for (std::uint32_t candidate : m_Out[m_Edges[edge].To]) {
      if (m_Edges[candidate].Used) continue;
      const Vec2 out = m_Points[m_Edges[candidate].To] - at;
      const float turn = std::atan2(Cross(in, out), Dot(in, out));
      if (turn > bestTurn) {
        bestTurn = turn;
        best = candidate;
      }
    }
    return best;
  }

  const std::vector<Vec2>& m_Points;
  std::vector<Edge>& m_Edges;
  std::vector<std::vector<std::uint32_t>> m_Out;
};

}  // namespace

CutLoopSet CutLoops::Build(const std::vector<CutSegment>& segments, float tolerance) {
  CutLoopSet set;
  PointWelder welder(set, tolerance);
  std::vector<Edge> edges;
  edges.reserve(segments.size());
  for (std::uint32_t i = 0; i < segments.size(); ++i) {
    const std::uint32_t from = welder.Weld(segments[i].From, 2 * i);
    const std::uint32_t to = welder.Weld(segments[i].To, 2 * i + 1);
    if (from != to) edges.push_back({from, to});
  }
  // Open chains are walked from their first point, so each stays in one piece; closed loops
  // may start anywhere.
  std::vector<int> incoming(set.Points.size(), 0);
  for (const Edge& e : edges) ++incoming[e.To];
  LoopWalker walker(set.Points, edges);
  for (bool heads : {true, false}) {
    for (std::uint32_t e = 0; e < edges.size(); ++e) {
      if (edges[e].Used || (heads && incoming[edges[e].From] > 0)) continue;
      std::vector<std::uint32_t> loop = walker.Walk(e);
      if (loop.size() >= 3) set.Loops.push_back(std::move(loop));
    }
  }
  return set;
}

}  // namespace crash
