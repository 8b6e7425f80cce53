/*
 * Checks that outlines are cut into triangles that cover them. A parameterised suite sends named
 * outlines through Triangulate in both directions and measures the result with a signed area
 * helper, so a flipped triangle or a wrong total shows up. Plain tests then cover outline
 * clean-up, refused outlines and several loops with a hole. Triangles hold indices into the point
 * list passed in, so areas are measured on that same list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/PolygonTriangulation.h"

namespace crash {
namespace {

// Twice the signed area, positive when a, b, c run counter-clockwise: (0,0), (1,0), (0,1) gives 1.
float TriangleDoubleArea(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

struct OutlineCase {
  std::string Name;
  std::vector<Vec2> Outline;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of raw bytes.
void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.Name; }

class Triangulation : public ::testing::TestWithParam<OutlineCase> {};

// The triangles tile the polygon: all counter-clockwise, and their areas add up to its area.
TEST_P(Triangulation, CoversThePolygonExactlyOnce) {
  for (bool reversed : {false, true}) {
    std::vector<Vec2> outline = GetParam().Outline;
    if (reversed) std::reverse(outline.begin(), outline.end());
    const auto triangles = PolygonTriangulation::Triangulate(outline);
    // A simple polygon with n corners splits into n - 2 triangles, so the six-cornered LShape
    // gives 4.
    ASSERT_EQ(triangles.size(), outline.size() - 2) << (reversed ? "clockwise" : "counter-clockwise");
    float sum = 0;
    for (const auto& t : triangles) {
      const float area = TriangleDoubleArea(outline[t[0]], outline[t[1]], outline[t[2]]);
      // Holds for the reversed outline too, so the triangles wind counter-clockwise even when the
      // input is clockwise.
      EXPECT_GT(area, 0);
      sum += area;
    }
    // The reversed outline has a negative signed area, hence fabs. LShape covers 2 + 2 = 4, so
    // both sides come to 8.
    EXPECT_NEAR(sum, std::fabs(PolygonTriangulation::SignedDoubleArea(outline)), 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, Triangulation,
    ::testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
                      OutlineCase{"Comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      OutlineCase{"Star", {{0, 3}, {0.7f, 1}, {3, 1}, {1.1f, -0.4f}, {1.8f, -2.6f}, {0, -1.2f},
                                           {-1.8f, -2.6f}, {-1.1f, -0.4f}, {-3, 1}, {-0.7f, 1}}}),
    [](const auto& info) { return info.param.Name; });

TEST(PolygonTriangulation, SimplifyDropsRepeatsClosingPointAndStraightCorners) {
  // The second (1,0) is a repeat, (1,0), (1,2) and (0,1) lie on straight edges, and the last (0,0)
  // closes the loop.
  const std::vector<Vec2> outline{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}};
  const std::vector<Vec2> expected{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_EQ(PolygonTriangulation::Simplify(outline), expected);
}

TEST(PolygonTriangulation, RefusesOutlinesThatCrossOrTouchThemselves) {
  const std::vector<std::vector<Vec2>> bad{
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}},                          // a bow tie
      {{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}},                  // a corner on another edge
      {{0, 0}, {1, 0}},                                          // too few corners
  };
  for (const auto& outline : bad) EXPECT_TRUE(PolygonTriangulation::Triangulate(outline).empty());
}

TEST(PolygonTriangulation, LoopsOfACutCoverTheOutlineLessItsHoleAndUseEveryPoint) {
  // A 4 x 4 outline (counter-clockwise) around a 2 x 2 hole (clockwise), and a separate
  // triangle: the cap of a ring and of a small piece cut in the same plane.
  const std::vector<Vec2> points{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {1, 1}, {1, 3}, {3, 3}, {3, 1}, {6, 0}, {7, 0}, {6, 1}};
  const std::vector<std::vector<std::uint32_t>> loops{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10}};
  const auto triangles = PolygonTriangulation::TriangulateLoops(points, loops);
  float area = 0;
  std::vector<bool> used(points.size(), false);
  for (const auto& t : triangles) {
    const float a = TriangleDoubleArea(points[t[0]], points[t[1]], points[t[2]]);
    EXPECT_GE(a, -1e-5f) << "every triangle winds as its outline does";
    area += a;
    for (std::uint32_t i : t) used[i] = true;
  }
  // The outline's 16 less the hole's 4, plus the separate triangle's half, makes 12.5.
  EXPECT_NEAR(area / 2, 16 - 4 + 0.5f, 1e-4);
  EXPECT_EQ(std::count(used.begin(), used.end(), false), 0);
}

}  // namespace
}  // namespace crash
