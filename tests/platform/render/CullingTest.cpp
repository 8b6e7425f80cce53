// What the renderer leaves out: objects outside the camera's view, wholly past the fog's end, or
// too small to cover a pixel, whether drawn on their own or merged into a static batch; and what
// it keeps: casters out of view whose shadows fall into it.

#include <gtest/gtest.h>

#include "platform/render/Frustum.h"
#include "support/OffscreenScene.h"

namespace crash::test {
namespace {

class CullingTest : public OffscreenScene {
 protected:
  void SetUp() override {
    OffscreenScene::SetUp();
    camera = &AddCamera({0, 0, 0}, {0, 0, 1});
    camera->FogStart = 100;
    camera->FogEnd = 300;
    AddSun({90, 0, 0});  // straight down: shadows fall right under their casters
  }
  Camera* camera = nullptr;
};

struct Placement {
  const char* What;
  Vec3 Position;
  float Radius;
  bool Seen;
};

TEST_F(CullingTest, OnlyWhatTheCameraCanSeeIsDrawn) {
  const Placement cases[] = {
      {"ahead", {0, 0, 10}, 1, true},
      {"behind the camera", {0, 0, -10}, 1, false},
      {"far to the side", {60, 0, 10}, 1, false},
      {"above the view", {0, 40, 10}, 1, false},
      {"straddling the edge of the view", {7, 0, 10}, 1.5f, true},
      {"past the far end of the fog", {0, 0, 320}, 5, false},
      {"inside the fog, still showing", {0, 0, 250}, 5, true},
      {"a pebble far away (under a pixel)", {0, 0, 150}, 0.05f, false},
      {"the same pebble near", {0, 0, 3}, 0.05f, true},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.What);
    SceneObject& ball = AddShape("Ball", ProceduralShape::Sphere(c.Radius), c.Position, {0.9f, 0.2f, 0.2f});
    Draw();
    EXPECT_EQ(stats().DrawnRenderers, c.Seen ? 1 : 0);
    EXPECT_EQ(stats().CulledRenderers, c.Seen ? 0 : 1);
    EXPECT_EQ(stats().Triangles > 0, c.Seen);
    world.Destroy(ball);
    world.Frame(0);
  }
}

TEST_F(CullingTest, AStillObjectBehindTheCameraStaysUndrawnOnceBatched) {
  AddShape("Ahead", ProceduralShape::Box({1, 1, 1}), {0, 0, 10}, {0.2f, 0.8f, 0.2f});
  AddShape("Behind", ProceduralShape::Box({1, 1, 1}), {0, 0, -10}, {0.9f, 0.2f, 0.2f});
  Run(StaticBatcher::kSettleFrames + 2);
  EXPECT_EQ(stats().BatchedRenderers, 2) << "both stand still";
  EXPECT_EQ(stats().DrawnBatches, 1) << "the batch ahead only (their colours make two batches)";
  EXPECT_EQ(stats().Triangles, 12u) << "one box";
}

TEST_F(CullingTest, CastersOutOfViewStillShadowWhatIsInView) {
  // The camera looks down at the ground; the roof is above and behind it, out of view, and the
  // sun straight above throws its shadow on the ground in view.
  camera->GetNode().SetPosition({0, 6, -4});
  camera->GetNode().LookAt({0, 0, 3});
  AddShape("Ground", ProceduralShape::Box({40, 1, 40}), {0, -0.5f, 0}, {0.8f, 0.8f, 0.8f});
  SceneObject& roof = AddShape("Roof", ProceduralShape::Box({3, 0.3f, 3}), {0, 12, 0}, {0.8f, 0.8f, 0.8f});
  const Image shaded = Run(2);
  EXPECT_EQ(stats().DrawnRenderers, 1) << "only the ground reaches the screen";
  EXPECT_EQ(stats().ShadowDrawCalls, 1) << "the roof casts although it is out of view";
  roof.SetActive(false);
  const Image lit = Run(2);
  EXPECT_EQ(stats().ShadowDrawCalls, 0);
  EXPECT_LT(Brightness(At(shaded, *camera, {0, 0, 0})) + 60, Brightness(At(lit, *camera, {0, 0, 0})));
}

TEST_F(CullingTest, AFloorUnderEverythingCastsNothingUntilSomethingReachesBelowIt) {
  camera->GetNode().SetPosition({0, 6, -8});
  camera->GetNode().LookAt({0, 0, 2});
  AddShape("Ground", ProceduralShape::Box({40, 1, 40}), {0, -0.5f, 0}, {0.8f, 0.8f, 0.8f});
  AddShape("Crate", ProceduralShape::Box({1, 1, 1}), {0, 0.5f, 0}, {0.8f, 0.3f, 0.2f});
  Draw();
  EXPECT_EQ(stats().ShadowDrawCalls, 1) << "the crate; the ground has nothing under it to shadow";

  SceneObject& pit = AddShape("Pit", ProceduralShape::Box({2, 1, 2}), {4, -2, 0}, {0.3f, 0.3f, 0.3f});
  Draw();
  EXPECT_EQ(stats().ShadowDrawCalls, 2) << "the crate, and the ground hanging over the pit (which is now the floor)";
  pit.SetActive(false);

  world.Find("Sun")->GetNode().SetEulerAngles({-20, 0, 0});  // light from below the horizon
  Draw();
  EXPECT_EQ(stats().ShadowDrawCalls, 2);
}

struct BoxCase {
  const char* What;
  Bounds Box;
  bool Inside;
};

TEST(FrustumTest, BoxesInsideOrCrossingThePlanesPassAndOthersDoNot) {
  // Looking along the engine's +Z from the origin, 60 degrees up and down, square, 1 to 100 m.
  const Mat4 view = Mat4::ScaleMatrix({1, 1, -1});
  const Frustum volume(Mat4::Perspective(60, 1, 1, 100) * view);
  const BoxCase cases[] = {
      {"in the middle", Bounds::FromCenterSize({0, 0, 50}, {1, 1, 1}), true},
      {"crossing the near plane", Bounds::FromCenterSize({0, 0, 1}, {1, 1, 1}), true},
      {"wholly before the near plane", Bounds::FromCenterSize({0, 0, 0.2f}, {0.2f, 0.2f, 0.2f}), false},
      {"behind", Bounds::FromCenterSize({0, 0, -5}, {1, 1, 1}), false},
      {"past the far plane", Bounds::FromCenterSize({0, 0, 105}, {1, 1, 1}), false},
      {"crossing the far plane", Bounds::FromCenterSize({0, 0, 100}, {1, 1, 1}), true},
      {"left of the view", Bounds::FromCenterSize({-40, 0, 20}, {1, 1, 1}), false},
      {"crossing the left side", Bounds::FromCenterSize({-11.5f, 0, 20}, {1, 1, 1}), true},
      {"enclosing the camera", Bounds::FromCenterSize({0, 0, 0}, {500, 500, 500}), true},
  };
  for (const BoxCase& c : cases) EXPECT_EQ(volume.Intersects(c.Box), c.Inside) << c.What;
}

TEST(FrustumTest, MovedBoxesEncloseEveryMovedCorner) {
  const Bounds local = Bounds::FromCenterSize({1, 2, 3}, {2, 4, 6});
  const Mat4 transform = Mat4::TRS({5, -1, 2}, Quat::Euler(30, 45, 10), {2, 1, 0.5f});
  const Bounds moved = TransformBounds(local, transform);
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p{corner & 1 ? local.Max.x : local.Min.x, corner & 2 ? local.Max.y : local.Min.y,
                 corner & 4 ? local.Max.z : local.Min.z};
    const Vec3 q = transform.TransformPoint(p);
    EXPECT_TRUE(Bounds::FromCenterSize(moved.Center(), moved.Size() + Vec3{1e-4f, 1e-4f, 1e-4f}).Contains(q)) << corner;
  }
}

}  // namespace
}  // namespace crash::test
