// Alike submeshes share one instanced draw call: the picture is what one draw each made, the
// calls are one per kind (and per kMaxInstances copies), blended ones keep their order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MeshFilter.h"
#include "platform/render/DrawItem.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
#include "support/OffscreenScene.h"
#include "platform/render/Renderer.h"

namespace crash::test {
namespace {

// Sky and sun.
constexpr int kSkyDraws = 2;

// Sets up a camera, a sun and a ground that take part in each count below. Crates should come in
// through AddCrate, because the tests swap meshes and destroy crates by walking `crates`.
class InstancedDrawsTest : public OffscreenScene {
 protected:
  void SetUp() override {
    OffscreenScene::SetUp();
    camera = &AddCamera({0, 9, -16}, {0, 0, 4});
    AddSun();
    AddShape("Ground", ProceduralShape::Box({200, 1, 200}), {0, -0.5f, 0}, {0.35f, 0.55f, 0.3f});
    renderer().Batcher().SetEnabled(false);  // the crates stand still; only instancing may merge them
  }

  /// A crate drawing `mesh` in `color`, turned and scaled by its number; a negative scale turns it
  /// inside out.
  SceneObject& AddCrate(std::shared_ptr<const Mesh> mesh, Color color, int number, Vec3 scale = {1, 1, 1}) {
    SceneObject& o = world.CreateObject("Crate " + std::to_string(number));
    // Crates stand in rows of six, 2.5 apart in X and 3 in Z. Number 8 gets x = 2 * 2.5 - 6.5 =
    // -1.5 and z = 3, turned 184 degrees about Y and 12 about Z.
    o.GetNode().SetPosition({static_cast<float>(number % 6) * 2.5f - 6.5f, 1.0f, static_cast<float>(number / 6) * 3.0f});
    o.GetNode().SetEulerAngles({0, static_cast<float>(number) * 23, static_cast<float>(number % 3) * 6});
    o.GetNode().SetLocalScale(scale);
    o.AddComponent<MeshFilter>()->SharedMesh = std::move(mesh);
    o.AddComponent<MeshRenderer>(color);
    crates.push_back(&o);
    return o;
  }

  static std::shared_ptr<const Mesh> CrateMesh() { return ProceduralMesh::Build(ProceduralShape::Box({1, 1.2f, 1})); }

  Camera* camera = nullptr;
  std::vector<SceneObject*> crates;
};

TEST_F(InstancedDrawsTest, OneMeshDrawnManyTimesLooksAsWhenEachHadItsOwn) {
  const std::shared_ptr<const Mesh> shared = CrateMesh();
  const Color red{0.8f, 0.3f, 0.2f}, blue{0.3f, 0.4f, 0.8f};
  // Each crate gets its own copy of the mesh, so no two can be merged. Numbers 3, 7 and 11 are
  // blue, and the heights cycle through 1, 1.1 and 1.2.
  for (int i = 0; i < 12; ++i) AddCrate(std::make_shared<Mesh>(*shared), i % 4 == 3 ? blue : red, i, {1, 1 + 0.1f * (i % 3), 1});
  AddCrate(std::make_shared<Mesh>(*shared), red, 12, {-1, 1, 1});
  const Image alone = Draw();
  const RenderStats separate = stats();
  EXPECT_EQ(separate.ShadowDrawCalls, 13) << "each crate its own mesh; the ground shadows nothing";
  // Sky and sun, 13 shadow calls, then 13 crates and the ground on screen: 29 calls in all.
  EXPECT_EQ(separate.DrawCalls, kSkyDraws + 13 + 14);

  // Only the mesh pointers change. Transforms and colours stay, so the two pictures can be
  // compared byte by byte.
  for (SceneObject* crate : crates) crate->GetComponent<MeshFilter>()->SharedMesh = shared;
  const Image instanced = Draw();
  EXPECT_EQ(stats().ShadowDrawCalls, 1) << "the colour and the winding do not matter in the sun's depth";
  EXPECT_EQ(stats().DrawCalls, kSkyDraws + 1 + 4) << "red, blue, red turned inside out, the ground";
  EXPECT_EQ(stats().Triangles, separate.Triangles);
  EXPECT_EQ(stats().DrawnRenderers, separate.DrawnRenderers);

  ASSERT_EQ(instanced.Rgba.size(), alone.Rgba.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < alone.Rgba.size(); ++i) differing += instanced.Rgba[i] != alone.Rgba[i];
  EXPECT_EQ(differing, 0u) << "the same transforms and the same shading, only fewer calls";
}

TEST_F(InstancedDrawsTest, CallsPerKindAndPerFullDraw) {
  struct Case {
    const char* Name;
    int Crates;       // rows of six, one behind the other
    bool RowColours;  // every other row blue
    float Alpha;
    int CrateCalls;   // onto the screen
  };
  // Eighteen crates make three rows: red, blue, red. Opaque ones may be regrouped into two draws,
  // but blended ones must stay in order, and the second red row cannot join the first across the
  // blue one.
  const Case cases[] = {
      {"one crate", 1, false, 1, 1},
      {"a full draw", Renderer::kMaxInstances, false, 1, 1},
      {"one more than a draw takes", Renderer::kMaxInstances + 1, false, 1, 2},
      {"opaque rows of two colours: each colour in one draw", 18, true, 1, 2},
      {"blended rows of two colours: the rows keep their order", 18, true, 0.5f, 3},
  };
  const std::shared_ptr<const Mesh> mesh = CrateMesh();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (SceneObject* crate : crates) world.Destroy(*crate);
    // The pointers must go together with the crates, or the next case would destroy them a second
    // time.
    crates.clear();
    Run(1);
    for (int i = 0; i < c.Crates; ++i) {
      const bool blue = c.RowColours && (i / 6) % 2 == 1;
      AddCrate(mesh, blue ? Color{0.3f, 0.4f, 0.8f, c.Alpha} : Color{0.8f, 0.3f, 0.2f, c.Alpha}, i);
    }
    Draw();
    EXPECT_EQ(stats().DrawnRenderers, c.Crates + 1) << "every crate in view";
    // Shadow calls are taken off so that only calls onto the screen count; the 1 is the ground.
    EXPECT_EQ(stats().DrawCalls - stats().ShadowDrawCalls, kSkyDraws + 1 + c.CrateCalls);
  }
}

TEST(GroupAlikeTest, AlikeItemsFollowTheFirstOfTheirKindInOrder) {
  GpuMesh box, ball;
  box.Submeshes.resize(1);
  ball.Submeshes.resize(2);
  const Material red{{1, 0, 0}}, alsoRed{{1, 0, 0}}, green{{0, 1, 0}};
  auto item = [](const GpuMesh& gpu, std::size_t submesh, const Material& surface, float distance) {
    // The distance doubles as a label here: it tells the items apart after sorting.
    return DrawItem{&gpu, submesh, &surface, nullptr, 0, distance, false, nullptr};
  };
  std::vector<DrawItem> items{item(box, 0, red, 1),   item(ball, 0, red, 2),   item(box, 0, green, 3),
                              item(box, 0, alsoRed, 4), item(ball, 1, red, 5), item(ball, 0, red, 6)};
  auto distances = [&] {
    std::vector<float> d;
    for (const DrawItem& i : items) d.push_back(i.Distance);
    return d;
  };
  // Keeps the ungrouped order, so that the second grouping starts from the same list and not from
  // the result of the first.
  std::vector<DrawItem> byGeometry = items;
  GroupAlike(items, SameLook);
  // Box in red gives 1 and 4, the ball's submesh 0 in red 2 and 6; the green box and the ball's
  // submesh 1 stay alone, as 3 and 5.
  EXPECT_EQ(distances(), (std::vector<float>{1, 4, 2, 6, 3, 5})) << "equal materials are alike wherever they live";
  items = byGeometry;
  GroupAlike(items, SameGeometry);
  EXPECT_EQ(distances(), (std::vector<float>{1, 3, 4, 2, 6, 5})) << "colour does not part them, the submesh does";
}

}  // namespace
}  // namespace crash::test
