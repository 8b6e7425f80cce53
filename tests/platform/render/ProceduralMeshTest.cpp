/*
 * Checks the component that turns a shape description into a mesh and hands it to the MeshFilter
 * on the same object. The mesh is built when the component wakes, so fields set before that count
 * at once, while later changes need Rebuild. Equal shapes end up with one shared mesh. The last
 * two tests reach components by name through the registry, as scene data would, and set their
 * fields before reading the result.
 */
#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/RenderComponents.h"

namespace crash {
namespace {

class ProceduralMeshTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(ProceduralMeshTest, FillsTheFilterWhenItWakes) {
  SceneObject& o = world.CreateObject("Ramp");
  // No MeshFilter is added here, so the one found below was made by the component.
  o.AddComponent<ProceduralMesh>(ProceduralShape::Wedge({2, 1, 4}));
  auto* filter = o.GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_NE(filter->SharedMesh, nullptr);
  EXPECT_EQ(filter->SharedMesh->Name, "Wedge");
  // A wedge fills half its box: 2 * 1 * 4 / 2 = 4.
  EXPECT_NEAR(filter->SharedMesh->Volume(), 4, 1e-4);
}

TEST_F(ProceduralMeshTest, WaitsForItsInactiveObjectAndUsesAnExistingFilter) {
  SceneObject& o = world.CreateObject("Ball");
  // Must come before the components are added, or the mesh would be built with radius 1 straight
  // away.
  o.SetActive(false);
  auto* own = o.AddComponent<MeshFilter>();
  auto* mesh = o.AddComponent<ProceduralMesh>(ProceduralShape::Sphere(1));
  mesh->Radius = 2;  // still asleep: the change counts
  EXPECT_EQ(own->SharedMesh, nullptr);
  o.SetActive(true);
  ASSERT_NE(own->SharedMesh, nullptr);
  EXPECT_EQ(o.GetComponents<MeshFilter>().size(), 1u);
  // The height is twice the radius in force at waking: 4 for the changed radius, where the
  // original would give 2.
  EXPECT_NEAR(own->SharedMesh->ComputeBounds().Size().y, 4, 1e-4);
}

TEST_F(ProceduralMeshTest, RebuildPicksUpChangedFields) {
  SceneObject& o = world.CreateObject("Crate");
  auto* mesh = o.AddComponent<ProceduralMesh>(ProceduralShape::Box({1, 1, 1}));
  mesh->Size = {2, 2, 2};
  // The component woke when it was added and built a unit box, so the volume goes from 1 to 8
  // here.
  mesh->Rebuild();
  EXPECT_NEAR(o.GetComponent<MeshFilter>()->SharedMesh->Volume(), 8, 1e-4);
}

TEST_F(ProceduralMeshTest, EqualShapesShareOneMeshAndDifferentOnesDoNot) {
  auto build = [&](ProceduralShape shape) {
    SceneObject& o = world.CreateObject("Piece");
    o.AddComponent<ProceduralMesh>(std::move(shape));
    return o.GetComponent<MeshFilter>()->SharedMesh;
  };
  const auto a = build(ProceduralShape::Cylinder(0.5f, 2));
  const auto b = build(ProceduralShape::Cylinder(0.5f, 2));
  // The literal rounds to the next float above 2, so shapes must be compared exactly; a rounded
  // key would merge c with a.
  const auto c = build(ProceduralShape::Cylinder(0.5f, 2.0000002f));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ProceduralMeshTest, FacetedShapesLeaveTheNormalsToTheRenderer) {
  ProceduralShape faceted = ProceduralShape::Sphere(1);
  faceted.Faceted = true;
  const auto flat = ProceduralMesh::Build(faceted);
  const auto smooth = ProceduralMesh::Build(ProceduralShape::Sphere(1));
  // Empty normals are the signal that the renderer has to work out face normals itself.
  EXPECT_TRUE(flat->Normals.empty());
  EXPECT_EQ(smooth->Normals.size(), smooth->Positions.size());
  EXPECT_EQ(flat->TriangleCount(), smooth->TriangleCount());
}

TEST_F(ProceduralMeshTest, SceneFileFieldsDescribeTheShape) {
  RegisterRenderComponents();
  const ComponentTypeInfo* type = ComponentRegistry::Instance().Find("ProceduralMesh");
  ASSERT_NE(type, nullptr);
  std::unique_ptr<Component> component = type->Create();
  const FieldInfo* shape = type->FindField("shape");
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->Kind, FieldKind::Enum);
  const auto& names = shape->EnumNames;
  // Looking the value up by name keeps the test independent of the enum's order. A missing name
  // gives names.size(), which the next assertion catches.
  const int extrusion = static_cast<int>(std::find(names.begin(), names.end(), "Extrusion") - names.begin());
  ASSERT_LT(extrusion, static_cast<int>(names.size()));
  shape->Set(*component, FieldValue{extrusion});
  type->FindField("size")->Set(*component, FieldValue{Vec3{0, 0, 3}});
  // The outline's z stays 0 and size.z gives the depth: a triangle of area 2 pulled out by 3 has
  // volume 6.
  type->FindField("outline")->Set(*component, FieldValue{std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}});

  SceneObject& o = world.CreateObject("Fin");
  // Attached only after its fields are set, because attaching to an active object wakes it and
  // builds the mesh. Ownership passes to the object.
  o.AttachComponent(std::move(component));
  EXPECT_NEAR(o.GetComponent<MeshFilter>()->SharedMesh->Volume(), 6, 1e-4);
}

TEST_F(ProceduralMeshTest, RegisteredRenderTypesTakeTheirFields) {
  RegisterRenderComponents();
  const auto& registry = ComponentRegistry::Instance();
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
      {"MeshRenderer", {"color", "specular"}},
      {"Camera", {"fieldOfView", "nearClipPlane", "farClipPlane", "backgroundColor", "skyColor", "fogStart", "fogEnd", "depth"}},
      {"Light", {"color", "intensity", "ambient"}},
      {"MeshFilter", {}},
  };
  // The empty list for MeshFilter checks only that the type is registered.
  for (const auto& [typeName, fields] : expected) {
    const ComponentTypeInfo* type = registry.Find(typeName);
    ASSERT_NE(type, nullptr) << typeName;
    for (const std::string& field : fields) EXPECT_NE(type->FindField(field), nullptr) << typeName << "." << field;
  }
  auto renderer = registry.Find("MeshRenderer")->Create();
  registry.Find("MeshRenderer")->FindField("color")->Set(*renderer, FieldValue{Color{1, 0, 0, 1}});
  // The cast holds because the registry created this component under the name MeshRenderer.
  EXPECT_EQ(static_cast<MeshRenderer&>(*renderer).MaterialFor(0).BaseColor, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace crash
