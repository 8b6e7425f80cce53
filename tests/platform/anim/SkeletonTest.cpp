/*
 * Checks that Skeleton multiplies local bone poses down the parent chain, builds and finds a
 * matching tree of scene objects, and can be captured back from such a tree. Both tests share the
 * constant four-bone chain kArm and compare matrices element by element within a small tolerance.
 */
#include <gtest/gtest.h>

#include "platform/anim/Skeleton.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

void ExpectSameMatrix(const Mat4& a, const Mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a.m[c][r], b.m[c][r], 1e-5f) << c << "," << r;
}

// Parents are given by index, -1 for the root, and each position is relative to its parent.
const Skeleton kArm({{"Shoulder", -1, {0.2f, 1.4f, 0}, Quat::Euler(0, 0, -10)},
                     {"Elbow", 0, {0, -0.3f, 0}, Quat::Euler(-20, 0, 0)},
                     {"Hand", 1, {0, -0.25f, 0}, Quat::Identity()},
                     {"Finger", 2, {0, -0.1f, 0.02f}, Quat::Euler(0, 30, 0)}});

TEST(SkeletonTest, BindMatricesChainTheLocalPoses) {
  const Mat4 expected = Mat4::TRS({0.2f, 1.4f, 0}, Quat::Euler(0, 0, -10), Vec3::One()) *
                        Mat4::TRS({0, -0.3f, 0}, Quat::Euler(-20, 0, 0), Vec3::One());
  ExpectSameMatrix(kArm.BindMatrix(1), expected);
  ExpectSameMatrix(kArm.BindMatrix(2) * kArm.InverseBindMatrix(2), Mat4::Identity());
  EXPECT_EQ(kArm.IndexOf("Hand"), 2);
  EXPECT_EQ(kArm.IndexOf("Foot"), -1);
}

TEST(SkeletonTest, BoneObjectsFollowTheTreeAndCaptureGivesTheSkeletonBack) {
  World world;
  SceneObject& model = world.CreateObject("Model");
  // Moved and turned, so the capture below matches only if it measures the bones relative to the
  // model.
  model.GetNode().SetPosition({5, 0, 1});
  model.GetNode().SetRotation(Quat::Euler(0, 90, 0));
  const std::vector<SceneObject*> bones = kArm.CreateBoneObjects(world, model);
  ASSERT_EQ(bones.size(), 4u);
  EXPECT_EQ(bones[0]->Parent(), &model);
  EXPECT_EQ(bones[3]->Parent(), bones[2]);
  EXPECT_EQ(bones[3]->Path(), "Model/Shoulder/Elbow/Hand/Finger");
  EXPECT_EQ(kArm.FindBoneObjects(model), bones);
  // The search includes the object it starts from, so the root bone works as a starting point too.
  EXPECT_EQ(kArm.FindBoneObjects(*bones[0]), bones);

  const Skeleton captured = Skeleton::Capture(*bones[0], model);
  ASSERT_EQ(captured.BoneCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(captured.Bones()[i].Name, kArm.Bones()[i].Name);
    EXPECT_EQ(captured.Bones()[i].Parent, kArm.Bones()[i].Parent);
    ExpectSameMatrix(captured.BindMatrix(i), kArm.BindMatrix(i));
  }
}

}  // namespace
}  // namespace crash
