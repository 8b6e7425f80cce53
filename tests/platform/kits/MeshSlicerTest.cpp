// The mesh slicer: both halves closed and on their own side, volumes that add up, caps facing
// out and covering exactly the cross-section (concave, several loops, holes), misses, submeshes
// and vertex attributes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "MeshChecks.h"
#include "platform/kits/MeshSlicer.h"
#include "platform/render/MeshBuilder.h"

namespace crash {
namespace {

using test::ClosedMeshProblem;
using test::FaceCross;

const std::vector<Vec2> kLOutline{{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
const std::vector<Vec2> kUOutline{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

/// A closed box with a box-shaped cavity: the inner box turned inside out, in the same mesh.
Mesh HollowBox(float outer, float inner) {
  Mesh mesh = MeshBuilder::Box({outer, outer, outer});
  const Mesh cavity = MeshBuilder::Box({inner, inner, inner});
  const auto base = static_cast<std::uint32_t>(mesh.Positions.size());
  for (std::size_t i = 0; i < cavity.Positions.size(); ++i) {
    mesh.Positions.push_back(cavity.Positions[i]);
    mesh.Normals.push_back(-cavity.Normals[i]);
    mesh.Uvs.push_back(cavity.Uvs[i]);
  }
  const auto& list = cavity.Submeshes.front();
  for (std::size_t i = 0; i + 2 < list.size(); i += 3)
    mesh.Submeshes.front().insert(mesh.Submeshes.front().end(), {base + list[i], base + list[i + 2], base + list[i + 1]});
  return mesh;
}

/// Area of submesh `s` seen along `normal`, and the area of its triangles however they face.
struct CapArea {
  double Facing = 0;
  double Total = 0;
};
CapArea AreaOf(const Mesh& mesh, std::size_t s, Vec3 normal) {
  CapArea area;
  for (std::size_t t = 0; t < mesh.Submeshes[s].size() / 3; ++t) {
    const Vec3 c = FaceCross(mesh, s, t);
    area.Facing += Dot(c, normal) / 2;
    area.Total += c.Length() / 2;
  }
  return area;
}

struct SliceCase {
  const char* Name;
  std::function<Mesh()> Make;
  Vec3 Point;
  Vec3 Normal;
  /// The cross-section's area in square metres; 0 where the volumes already tell.
  double CapArea;
};

void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.Name; }

class SliceShapes : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceShapes, GivesTwoClosedHalvesThatMakeUpTheWhole) {
  const SliceCase& c = GetParam();
  const Mesh whole = c.Make();
  ASSERT_TRUE(ClosedMeshProblem(whole).empty()) << "the test shape itself is open";
  const SliceResult cut = SliceMesh(whole, c.Point, c.Normal, 1);
  ASSERT_TRUE(cut.Cut);
  ASSERT_TRUE(cut.Upper && cut.Lower);
  const Vec3 n = c.Normal.Normalized();

  for (const Mesh* half : {cut.Upper.get(), cut.Lower.get()}) {
    EXPECT_EQ(ClosedMeshProblem(*half), "") << (half == cut.Upper.get() ? "upper" : "lower");
    ASSERT_EQ(half->Submeshes.size(), 2u);
    EXPECT_FALSE(half->Submeshes[1].empty()) << "no cap";
    EXPECT_EQ(half->Normals.size(), half->Positions.size());
    EXPECT_EQ(half->Uvs.size(), half->Positions.size());
  }
  // Each half lies on its own side of the plane.
  for (Vec3 p : cut.Upper->Positions) EXPECT_GE(Dot(p - c.Point, n), -1e-4f);
  for (Vec3 p : cut.Lower->Positions) EXPECT_LE(Dot(p - c.Point, n), 1e-4f);

  const double upper = cut.Upper->Volume(), lower = cut.Lower->Volume(), all = whole.Volume();
  EXPECT_GT(upper, 0);
  EXPECT_GT(lower, 0);
  EXPECT_NEAR(upper + lower, all, all * 0.01);

  // The caps face out of their halves, cover the same area, and no cap triangle is turned over.
  const CapArea lowerCap = AreaOf(*cut.Lower, 1, n), upperCap = AreaOf(*cut.Upper, 1, -n);
  EXPECT_NEAR(lowerCap.Facing, lowerCap.Total, 1e-4);
  EXPECT_NEAR(upperCap.Facing, upperCap.Total, 1e-4);
  EXPECT_NEAR(lowerCap.Facing, upperCap.Facing, 1e-4);
  if (c.CapArea > 0) {
    EXPECT_NEAR(lowerCap.Facing, c.CapArea, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliceShapes,
    ::testing::Values(
        SliceCase{"BoxAcross", [] { return MeshBuilder::Box({2, 1, 3}); }, {0, 0.1f, 0}, {0, 1, 0}, 6},
        SliceCase{"BoxOblique", [] { return MeshBuilder::Box({1, 1, 1}); }, {0.1f, 0.05f, -0.1f}, {1, 2, 0.5f}, 0},
        // Through two opposite edges: the plane runs through vertices and along face diagonals.
        SliceCase{"BoxThroughEdges", [] { return MeshBuilder::Box({1, 1, 1}); }, {0, 0, 0}, {1, -1, 0}, std::sqrt(2.0)},
        SliceCase{"CylinderOblique", [] { return MeshBuilder::Cylinder(0.5f, 2, 24); }, {0, 0.3f, 0}, {0.3f, 1, 0.2f}, 0},
        SliceCase{"CylinderAlongItsAxis", [] { return MeshBuilder::Cylinder(0.5f, 2, 24); }, {0, 0, 0}, {1, 0, 0}, 2},
        // Every vertex of the equator lies on the plane.
        SliceCase{"SphereThroughTheEquator", [] { return MeshBuilder::Sphere(1, 24); }, {0, 0, 0}, {0, 1, 0},
                  0.5 * 24 * std::sin(2 * M_PI / 24)},
        SliceCase{"SphereOffCentre", [] { return MeshBuilder::Sphere(1, 32); }, {0.3f, 0.2f, -0.1f}, {1, 1, 1}, 0},
        // A concave cross-section.
        SliceCase{"LShapeAcrossItsDepth", [] { return MeshBuilder::Extrude(kLOutline, 1); }, {0, 0, 0.1f}, {0, 0, 1}, 1.75},
        SliceCase{"LShapeThroughTheBend", [] { return MeshBuilder::Extrude(kLOutline, 1); }, {1, 1, 0}, {1, -1, 0.3f}, 0},
        // Two separate loops, one per prong.
        SliceCase{"UShapeThroughBothProngs", [] { return MeshBuilder::Extrude(kUOutline, 1); }, {0, 1.5f, 0}, {0, 1, 0}, 2},
        // A loop with a hole in it.
        SliceCase{"HollowBox", [] { return HollowBox(2, 1); }, {0, 0.25f, 0}, {0, 1, 0}, 3},
        SliceCase{"HollowBoxOblique", [] { return HollowBox(2, 1); }, {0.1f, 0.2f, 0}, {0.2f, 1, 0.1f}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

struct MissCase {
  const char* Name;
  Vec3 Point;
  Vec3 Normal;
};

void PrintTo(const MissCase& c, std::ostream* os) { *os << c.Name; }

class SliceMisses : public ::testing::TestWithParam<MissCase> {};

TEST_P(SliceMisses, GiveNoCut) {
  const Mesh box = MeshBuilder::Box({1, 1, 1});
  const SliceResult cut = SliceMesh(box, GetParam().Point, GetParam().Normal, 1);
  EXPECT_FALSE(cut.Cut);
  EXPECT_FALSE(cut.Upper);
  EXPECT_FALSE(cut.Lower);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliceMisses,
                         ::testing::Values(MissCase{"Above", {0, 3, 0}, {0, 1, 0}},
                                           MissCase{"Below", {0, -3, 0}, {0, 1, 0}},
                                           MissCase{"OnTheTopFace", {0, 0.5f, 0}, {0, 1, 0}},
                                           MissCase{"OnTheBottomFaceFacingDown", {0, -0.5f, 0}, {0, -1, 0}},
                                           MissCase{"TouchingOneCorner", {0.5f, 0.5f, 0.5f}, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MeshSlicer, KeepsEachTriangleInItsSubmeshAndAddsTheCapAfterThem) {
  // Submesh 1 holds the faces facing along X, submesh 0 the rest.
  Mesh box = MeshBuilder::Box({1, 1, 1});
  std::vector<std::uint32_t> all = box.Submeshes.front();
  box.Submeshes.assign(2, {});
  for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
    const Vec3 normal = Cross(box.Positions[all[i + 1]] - box.Positions[all[i]], box.Positions[all[i + 2]] - box.Positions[all[i]]);
    auto& target = box.Submeshes[std::fabs(normal.Normalized().x) > 0.9f ? 1 : 0];
    target.insert(target.end(), {all[i], all[i + 1], all[i + 2]});
  }
  const Vec3 n = Vec3{0.2f, 1, 0.1f}.Normalized();
  const SliceResult cut = SliceMesh(box, {0, 0.1f, 0}, n, 2);
  ASSERT_TRUE(cut.Cut);
  for (const Mesh* half : {cut.Upper.get(), cut.Lower.get()}) {
    ASSERT_EQ(half->Submeshes.size(), 3u);
    EXPECT_EQ(ClosedMeshProblem(*half), "");
    for (std::size_t s = 0; s < 3; ++s) {
      ASSERT_FALSE(half->Submeshes[s].empty()) << s;
      for (std::size_t t = 0; t < half->Submeshes[s].size() / 3; ++t) {
        const Vec3 face = FaceCross(*half, s, t).Normalized();
        if (s == 0) {
          EXPECT_LT(std::fabs(face.x), 0.1f);
        } else if (s == 1) {
          EXPECT_GT(std::fabs(face.x), 0.9f);
        } else {
          EXPECT_GT(std::fabs(Dot(face, n)), 0.999f);
        }
      }
    }
  }
}

TEST(MeshSlicer, CapGoesIntoTheSubmeshAskedFor) {
  const Mesh box = MeshBuilder::Box({1, 1, 1});
  const SliceResult same = SliceMesh(box, {}, {0, 1, 0}, 0);
  ASSERT_TRUE(same.Cut);
  EXPECT_EQ(same.Upper->Submeshes.size(), 1u);
  EXPECT_EQ(ClosedMeshProblem(*same.Upper), "");

  const SliceResult beyond = SliceMesh(box, {}, {0, 1, 0}, 3);
  ASSERT_TRUE(beyond.Cut);
  ASSERT_EQ(beyond.Lower->Submeshes.size(), 4u);
  EXPECT_TRUE(beyond.Lower->Submeshes[1].empty());
  EXPECT_TRUE(beyond.Lower->Submeshes[2].empty());
  EXPECT_FALSE(beyond.Lower->Submeshes[3].empty());
  EXPECT_EQ(ClosedMeshProblem(*beyond.Lower), "");
}

TEST(MeshSlicer, InterpolatesNormalsAndUvsAlongCutEdges) {
  // A tetrahedron whose UVs are (x, z) and whose normals point away from its centre: any point
  // on an edge must keep uv = (x, z), and its normal must be a unit blend of the ends'.
  Mesh tetra;
  tetra.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  const Vec3 centre{0.25f, 0.25f, 0.25f};
  for (Vec3 p : tetra.Positions) {
    tetra.Uvs.push_back({p.x, p.z});
    tetra.Normals.push_back((p - centre).Normalized());
  }
  tetra.Submeshes = {{0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3}};
  ASSERT_EQ(ClosedMeshProblem(tetra), "");
  const Vec3 n{0, 1, 0};
  const SliceResult cut = SliceMesh(tetra, {0, 0.5f, 0}, n, 1);
  ASSERT_TRUE(cut.Cut);
  for (const Mesh* half : {cut.Upper.get(), cut.Lower.get()}) {
    EXPECT_EQ(ClosedMeshProblem(*half), "");
    std::vector<bool> onCap(half->Positions.size(), false);
    for (std::uint32_t i : half->Submeshes[1]) onCap[i] = true;
    for (std::size_t i = 0; i < half->Positions.size(); ++i) {
      const Vec3 p = half->Positions[i];
      EXPECT_NEAR(half->Normals[i].Length(), 1, 1e-5f);
      if (onCap[i]) {
        EXPECT_EQ(half->Normals[i], half == cut.Lower.get() ? n : -n);
        continue;
      }
      EXPECT_NEAR(half->Uvs[i].x, p.x, 1e-5f);
      EXPECT_NEAR(half->Uvs[i].y, p.z, 1e-5f);
    }
  }
}

TEST(MeshSlicer, ConcaveCapLeavesTheNotchOpen) {
  const Mesh l = MeshBuilder::Extrude(kLOutline, 1);
  const SliceResult cut = SliceMesh(l, {0, 0, 0.2f}, {0, 0, 1}, 1);
  ASSERT_TRUE(cut.Cut);
  const Mesh& half = *cut.Lower;
  // No cap triangle reaches into the notch above and right of (0.5, 0.5).
  for (std::size_t t = 0; t < half.Submeshes[1].size() / 3; ++t) {
    const auto& s = half.Submeshes[1];
    const Vec3 centroid = (half.Positions[s[3 * t]] + half.Positions[s[3 * t + 1]] + half.Positions[s[3 * t + 2]]) / 3;
    EXPECT_FALSE(centroid.x > 0.5f && centroid.y > 0.5f) << "triangle " << t << " in the notch";
  }
}

TEST(MeshSlicer, MeshWithoutNormalsOrUvsGivesHalvesWithout) {
  Mesh box = MeshBuilder::Box({1, 1, 1});
  box.Normals.clear();
  box.Uvs.clear();
  const SliceResult cut = SliceMesh(box, {0, 0.2f, 0}, {0, 1, 0}, 1);
  ASSERT_TRUE(cut.Cut);
  EXPECT_TRUE(cut.Upper->Normals.empty());
  EXPECT_TRUE(cut.Upper->Uvs.empty());
  EXPECT_EQ(ClosedMeshProblem(*cut.Upper), "");
}

}  // namespace
}  // namespace crash
