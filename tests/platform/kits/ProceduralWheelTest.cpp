// The wheel model: four closed, outward-facing parts (tyre, rim, spokes, hub) of the given size,
// turning about the X axis, in the object's MeshFilter.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"
#include "platform/kits/MeshChecks.h"
#include "platform/kits/ProceduralWheel.h"

namespace crash::test {
namespace {

// Builds wheel meshes from several shapes and checks properties any correct wheel must have,
// instead of comparing stored vertices. The parameterised tests build a fresh mesh per shape and
// look at its closedness, signed volume and bounds. The signed volume tells which way a part faces
// only because the part is also closed, so the two checks belong together. The last test goes
// through a World and the component instead of calling Build.
double SubmeshVolume(const Mesh& mesh, std::size_t submesh) {
  double volume = 0;
  const auto& indices = mesh.Submeshes[submesh];
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3 a = mesh.Positions[indices[i]], b = mesh.Positions[indices[i + 1]], c = mesh.Positions[indices[i + 2]];
    // Signed volume of the tetrahedron from the origin to this triangle: (1,0,0), (0,1,0), (0,0,1)
    // gives 1/6. Over a closed part the origin cancels out, and reversed winding turns the sum
    // negative.
    volume += Dot(a, Cross(b, c)) / 6.0;
  }
  return volume;
}

struct WheelCase {
  const char* Name;
  WheelShape Shape;
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.Name; }

class ProceduralWheelTest : public ::testing::TestWithParam<WheelCase> {};

TEST_P(ProceduralWheelTest, EveryPartIsClosedAndFacesOut) {
  const WheelShape& shape = GetParam().Shape;
  const Mesh mesh = ProceduralWheel::Build(shape);
  ASSERT_EQ(mesh.Submeshes.size(), 4u);
  EXPECT_EQ(ClosedMeshProblem(mesh), "");
  for (std::size_t part = 0; part < 4; ++part) {
    // Without spokes the submesh stays in place but empty, so the hub keeps index 3.
    if (part == 2 && shape.Spokes == 0) {
      EXPECT_TRUE(mesh.Submeshes[part].empty());
      continue;
    }
    EXPECT_FALSE(mesh.Submeshes[part].empty()) << "part " << part;
    EXPECT_GT(SubmeshVolume(mesh, part), 0) << "part " << part;
  }
  EXPECT_EQ(mesh.Normals.size(), mesh.Positions.size());
}

TEST_P(ProceduralWheelTest, ItIsAsBigAsAskedAndTurnsAboutX) {
  const WheelShape& shape = GetParam().Shape;
  const Bounds bounds = ProceduralWheel::Build(shape).ComputeBounds();
  const Vec3 size = bounds.Max - bounds.Min;
  EXPECT_NEAR(size.y, 2 * shape.Radius, 0.01f * shape.Radius);
  EXPECT_NEAR(size.z, 2 * shape.Radius, 0.01f * shape.Radius);
  // Only an upper limit, since the wider of tyre and hub sets the width.
  EXPECT_LE(size.x, std::max(shape.TyreWidth, shape.HubWidth) + 1e-4f);
  EXPECT_NEAR(bounds.Center().y, 0, 1e-3);
  EXPECT_NEAR(bounds.Center().z, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ProceduralWheelTest,
                         ::testing::Values(WheelCase{"bicycle", WheelShape{}},
                                           WheelCase{"motorbike", WheelShape{0.33f, 0.12f, 0.09f, 0.03f, 0.06f, 5, 0.035f, 0.06f, 0.14f, 32}},
                                           WheelCase{"no_spokes", WheelShape{0.4f, 0.2f, 0.1f, 0.05f, 0.15f, 0, 0.05f, 0.08f, 0.2f, 12}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ProceduralWheelComponent, FillsItsObjectsMeshFilterWhenItWakes) {
  World world;
  SceneObject& object = world.CreateObject("Wheel");
  object.AddComponent<ProceduralWheel>();
  // The test adds no MeshFilter and runs no frame, so the component must supply both filter and
  // mesh while being added.
  const MeshFilter* filter = object.GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->SharedMesh, nullptr);
  EXPECT_EQ(filter->SharedMesh->Submeshes.size(), 4u);
}

}  // namespace
}  // namespace crash::test
