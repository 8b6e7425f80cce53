// Static batching: objects that stay put are merged into a few draws without changing the
// picture, and leave their batch at once when they move, hide or change.

#include <gtest/gtest.h>

#include <cmath>

#include "support/OffscreenScene.h"
#include "platform/render/StaticBatcher.h"

namespace crash::test {
namespace {

constexpr int kSettled = StaticBatcher::kSettleFrames + 2;

class StaticBatchingTest : public OffscreenScene {
 protected:
  void SetUp() override {
    OffscreenScene::SetUp();
    camera = &AddCamera({0, 7, -14}, {0, 0, 4});
    AddSun();
    AddShape("Ground", ProceduralShape::Box({200, 1, 200}), {0, -0.5f, 0}, {0.35f, 0.55f, 0.3f});
  }

  /// A yard of props in a few colours, turned and scaled, some faceted, over several cells.
  void AddYard() {
    const Color colours[] = {{0.8f, 0.3f, 0.2f}, {0.9f, 0.8f, 0.3f}, {0.3f, 0.4f, 0.8f}};
    for (int i = 0; i < 24; ++i) {
      const float x = static_cast<float>(i % 6) * 3.5f - 9, z = static_cast<float>(i / 6) * 9 - 2;
      ProceduralShape shape = i % 3 == 0 ? ProceduralShape::Sphere(0.8f) : ProceduralShape::Box({1, 1.5f, 1});
      shape.Faceted = i % 4 == 0;
      SceneObject& prop = AddShape("Prop", shape, {x, 0.8f, z}, colours[i % 3]);
      prop.GetNode().SetEulerAngles({0, static_cast<float>(i) * 17, static_cast<float>(i % 2) * 8});
      prop.GetNode().SetLocalScale({1 + static_cast<float>(i % 3) * 0.2f, 1, 1});
    }
  }

  /// Mean difference of all channels, 0..255, and the share of pixels differing by more than 24.
  static std::pair<double, double> Difference(const Image& a, const Image& b) {
    double sum = 0;
    long far = 0;
    for (std::size_t i = 0; i + 3 < a.Rgba.size(); i += 4) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(a.Rgba[i + c] - b.Rgba[i + c]);
        sum += d;
        worst = std::max(worst, d);
      }
      far += worst > 24;
    }
    const double pixels = static_cast<double>(a.Rgba.size() / 4);
    return {sum / (pixels * 3), static_cast<double>(far) / pixels};
  }

  Camera* camera = nullptr;
};

TEST_F(StaticBatchingTest, BatchedPictureMatchesTheUnbatchedOne) {
  AddYard();
  const Image batched = Run(kSettled);
  const RenderStats withBatches = stats();
  EXPECT_EQ(withBatches.BatchedRenderers, 24) << "every prop (the ground is too large to merge)";
  EXPECT_EQ(withBatches.DrawnRenderers, 1);

  renderer().Batcher().SetEnabled(false);
  const Image alone = Run(2);
  EXPECT_EQ(stats().BatchedRenderers, 0);
  EXPECT_EQ(stats().DrawnRenderers, 25);
  EXPECT_EQ(withBatches.DrawnBatches, 12) << "four ground cells times three colours";
  // Drawn alone, props sharing a mesh and colour share instanced draws (InstancedDrawsTest); in
  // batches they take one draw a batch.
  EXPECT_EQ(withBatches.DrawCalls - withBatches.ShadowDrawCalls, 2 + 1 + 12) << "sky and sun, the ground, 24 props in 12 draws";
  EXPECT_EQ(withBatches.ShadowDrawCalls, 12 + 1) << "the 12 batches in the shadow pass as well, and the ground (tilted props dip into it)";

  const auto [mean, share] = Difference(batched, alone);
  EXPECT_LT(mean, 0.5) << "the same picture, but for rounding";
  EXPECT_LT(share, 0.002);
}

TEST_F(StaticBatchingTest, AnObjectThatMovesLeavesItsBatchInTheSameFrame) {
  AddYard();
  SceneObject& crate = AddShape("Crate", ProceduralShape::Box({1.2f, 1.2f, 1.2f}), {-4, 0.6f, 12}, {0.9f, 0.1f, 0.9f});
  Run(kSettled);
  ASSERT_EQ(stats().BatchedRenderers, 25);

  crate.GetNode().SetPosition({4, 0.6f, 12});
  const Image moved = Run(1);
  EXPECT_EQ(stats().BatchedRenderers, 24);
  const Rgb there = At(moved, *camera, {4, 0.6f, 11.4f});
  EXPECT_GT(there.R, there.G + 60) << "drawn where it is now";
  const Rgb gone = At(moved, *camera, {-4, 0.6f, 11.4f});
  EXPECT_GT(gone.G, gone.R) << "and no longer where its batch had it";

  // Standing still again, it rejoins only after the longer wait, so a blinking thing stays alone.
  Run(kSettled);
  EXPECT_EQ(stats().BatchedRenderers, 24);
  Run(StaticBatcher::kRejoinFrames);
  EXPECT_EQ(stats().BatchedRenderers, 25);
}

TEST_F(StaticBatchingTest, HiddenChangedOrDestroyedObjectsLeaveTheirBatch) {
  AddYard();
  SceneObject& a = AddShape("A", ProceduralShape::Box({1, 1, 1}), {-3, 0.5f, 14}, {0.9f, 0.1f, 0.9f});
  SceneObject& b = AddShape("B", ProceduralShape::Box({1, 1, 1}), {0, 0.5f, 14}, {0.9f, 0.1f, 0.9f});
  SceneObject& c = AddShape("C", ProceduralShape::Box({1, 1, 1}), {3, 0.5f, 14}, {0.9f, 0.1f, 0.9f});
  Run(kSettled);
  ASSERT_EQ(stats().BatchedRenderers, 27);

  a.SetActive(false);
  b.GetComponent<MeshRenderer>()->SetColor({0.1f, 0.1f, 0.9f});
  world.Destroy(c);  // at the end of this frame
  const Image after = Run(2);
  EXPECT_EQ(stats().BatchedRenderers, 24);
  EXPECT_EQ(stats().DrawnRenderers, 2) << "the ground and the recoloured box";
  const Rgb hidden = At(after, *camera, {-3, 0.5f, 13.5f});
  const Rgb recoloured = At(after, *camera, {0, 0.5f, 13.5f});
  const Rgb destroyed = At(after, *camera, {3, 0.5f, 13.5f});
  EXPECT_GT(hidden.G, hidden.R);
  EXPECT_GT(recoloured.B, recoloured.R + 40);
  EXPECT_GT(destroyed.G, destroyed.R);
}

TEST_F(StaticBatchingTest, BlendedAndHugeObjectsAreDrawnOnTheirOwn) {
  AddShape("Glass", ProceduralShape::Box({1, 1, 1}), {0, 0.5f, 2}, {0.6f, 0.8f, 1.0f, 0.5f});
  AddShape("Hill", ProceduralShape::Sphere(StaticBatcher::kCellSize), {0, -35, 80}, {0.4f, 0.5f, 0.3f});
  Run(kSettled);
  EXPECT_EQ(stats().BatchedRenderers, 0);
  EXPECT_EQ(stats().DrawnRenderers, 3);
}

}  // namespace
}  // namespace crash::test
