/*
 * Runs the same checks over a table of built shapes: the surface is closed, the volume fits the
 * formula, the normals agree with the winding, and the bounds have the expected size. Each row of
 * the table carries a function that builds its mesh, so each test works on a fresh one. Two
 * separate tests cover the wedge's slope and an outline that crosses itself. A new shape needs
 * only a new row, but its name becomes part of the gtest name, so it must be unique and hold only
 * letters, digits or underscores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace crash {
namespace {

// Positions closer than this count as one corner when checking that a mesh is closed.
constexpr float kWeld = 1e-4f;

// Rounds each coordinate to a whole number of kWeld steps, so 0.5 and 0.50001 both give 5000.
std::tuple<long, long, long> WeldKey(Vec3 p) {
  return {std::lround(p.x / kWeld), std::lround(p.y / kWeld), std::lround(p.z / kWeld)};
}

// Every directed edge of a closed, consistently wound mesh appears once, and its reverse once.
// Returns the first edge that breaks this, or "" when the mesh is closed.
std::string FirstOpenEdge(const Mesh& mesh) {
  std::map<std::tuple<long, long, long>, int> corner;
  std::vector<int> weldedIndex;
  // emplace leaves a known key alone and returns its old index, so vertices repeated at one place
  // share a corner. A new key takes the map's size so far: 0, 1, 2 and so on.
  for (Vec3 p : mesh.Positions) weldedIndex.push_back(corner.emplace(WeldKey(p), static_cast<int>(corner.size())).first->second);
  // Edges are counted across all submeshes, so one submesh may close the border of another.
  std::map<std::pair<int, int>, int> edges;
  for (const auto& submesh : mesh.Submeshes) {
    for (std::size_t t = 0; t + 2 < submesh.size(); t += 3) {
      for (int k = 0; k < 3; ++k) {
        const int a = weldedIndex[submesh[t + k]], b = weldedIndex[submesh[t + (k + 1) % 3]];
        if (a == b) return "degenerate triangle " + std::to_string(t / 3);
        ++edges[{a, b}];
      }
    }
  }
  for (const auto& [edge, count] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    if (count != 1 || reverse == edges.end() || reverse->second != 1)
      return "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second) + " used " + std::to_string(count) +
             " times, its reverse " + std::to_string(reverse == edges.end() ? 0 : reverse->second);
  }
  return "";
}

struct ShapeCase {
  std::string Name;
  std::function<Mesh()> Build;
  double AnalyticVolume;
  double Tolerance;  // relative: faceted round shapes fall a little short of the true volume
  Vec3 Size;         // expected bounding box size
};

// gtest finds this by its name and calls it when it prints a parameter.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.Name; }

// Counter-clockwise, with an area of 2 * 1 + 1 * 2 = 4; the extruded volumes below are 4 times the
// depth.
std::vector<Vec2> LShape() { return {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}; }

std::vector<ShapeCase> Cases() {
  const double pi = 3.14159265358979323846;
  // The coarse cylinder is a three-sided prism: its triangle has an area of about 1.30 against pi
  // for the circle, 59 percent short, hence the tolerance of 0.6. The first capsule's height of 3
  // includes both round ends, which leaves a straight part of 2.
  return {
      {"Box", [] { return MeshBuilder::Box({2, 3, 4}); }, 24, 1e-6, {2, 3, 4}},
      {"Wedge", [] { return MeshBuilder::Wedge({2, 1.5f, 6}); }, 9, 1e-6, {2, 1.5f, 6}},
      {"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 32); }, pi * 0.25 * 2, 0.01, {1, 2, 1}},
      {"CoarseCylinder", [] { return MeshBuilder::Cylinder(1, 1, 3); }, pi, 0.6, {1.5f, 1, 1.7320508f}},
      {"Sphere", [] { return MeshBuilder::Sphere(1.5f, 32); }, 4.0 / 3.0 * pi * 1.5 * 1.5 * 1.5, 0.02, {3, 3, 3}},
      {"Capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 32); }, pi * 0.25 * 2 + 4.0 / 3.0 * pi * 0.125, 0.02, {1, 3, 1}},
      {"CapsuleAllEnds", [] { return MeshBuilder::Capsule(0.5f, 1, 32); }, 4.0 / 3.0 * pi * 0.125, 0.02, {1, 1, 1}},
      {"ExtrudedLShape", [] { return MeshBuilder::Extrude(LShape(), 0.5f); }, 4 * 0.5, 1e-6, {2, 3, 0.5f}},
      {"ExtrudedClockwise", [] {
         std::vector<Vec2> outline = LShape();
         std::reverse(outline.begin(), outline.end());
         return MeshBuilder::Extrude(outline, 2);
       }, 8, 1e-6, {2, 3, 2}},
  };
}

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, IsClosed) {
  const Mesh mesh = GetParam().Build();
  ASSERT_GT(mesh.TriangleCount(), 0u);
  EXPECT_EQ(FirstOpenEdge(mesh), "");
}

TEST_P(MeshBuilderShapes, VolumeMatchesTheShape) {
  const ShapeCase& c = GetParam();
  const double volume = c.Build().Volume();
  // Positive volume means the triangles face outwards.
  EXPECT_GT(volume, 0);
  EXPECT_NEAR(volume, c.AnalyticVolume, c.AnalyticVolume * c.Tolerance);
  // Facets lie inside the true surface, never outside it.
  EXPECT_LE(volume, c.AnalyticVolume * (1 + 1e-6));
}

TEST_P(MeshBuilderShapes, NormalsPointOutOfTheirTriangles) {
  const Mesh mesh = GetParam().Build();
  ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size());
  ASSERT_EQ(mesh.Uvs.size(), mesh.Positions.size());
  for (const Vec3& n : mesh.Normals) EXPECT_NEAR(n.Length(), 1, 1e-4);
  for (const auto& submesh : mesh.Submeshes) {
    for (std::size_t t = 0; t + 2 < submesh.size(); t += 3) {
      const Vec3 a = mesh.Positions[submesh[t]], b = mesh.Positions[submesh[t + 1]], c = mesh.Positions[submesh[t + 2]];
      const Vec3 face = Cross(b - a, c - a).Normalized();
      // A smooth normal may lean away from its flat face; a limit of 0.2 allows about 78 degrees.
      for (int k = 0; k < 3; ++k)
        EXPECT_GT(Dot(face, mesh.Normals[submesh[t + k]]), 0.2f) << "triangle " << t / 3 << " corner " << k;
    }
  }
}

TEST_P(MeshBuilderShapes, IsCentredWithTheGivenSize) {
  const ShapeCase& c = GetParam();
  const Bounds bounds = c.Build().ComputeBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(bounds.Size()[axis], c.Size[axis], 1e-4) << "axis " << axis;
  }
  // Extrusions keep the outline's own coordinates in X and Y; everything else is centred.
  if (c.Name.rfind("Extruded", 0) != 0 && c.Name != "CoarseCylinder") {
    // The three-sided cylinder is left out because a triangle 1.5 wide in a circle of radius 1
    // does not reach equally far to both sides.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(bounds.Center()[axis], 0, 1e-4) << "axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, MeshBuilderShapes, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.Name; });

TEST(MeshBuilder, WedgeRisesTowardsPlusZ) {
  const Mesh mesh = MeshBuilder::Wedge({2, 1, 4});
  for (Vec3 p : mesh.Positions) {
    // With a height of 1 centred on zero, y is 0.5 on the top edge and -0.5 below, so this picks
    // the top edge alone.
    if (p.y > 0.4f) {
      EXPECT_NEAR(p.z, 2, 1e-5) << "the top edge sits at the front";
    }
  }
}

TEST(MeshBuilder, SelfCrossingOutlineGivesAnEmptyMesh) {
  // The first and third edges cross at (0.5, 0.5), so the outline has no clear inside.
  const Mesh mesh = MeshBuilder::Extrude({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1);
  EXPECT_EQ(mesh.TriangleCount(), 0u);
}

}  // namespace
}  // namespace crash
