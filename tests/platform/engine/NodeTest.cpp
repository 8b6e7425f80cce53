/*
 * Checks the maths and scene rules that object poses rest on: Euler order and signs, look
 * rotations, matrix inversion, and how a child's pose follows from its parent's. The plain TEST
 * cases work on values alone, while the NodeTest cases build small hierarchies in a fresh World,
 * set local or world poses and read back the result. Vectors are compared axis by axis within a
 * tolerance, rotations mostly by the angle between them.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"

namespace crash {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EulerTest, RotatesAboutZThenXThenY) {
  // Z 90 takes +X to +Y; X 90 then takes +Y to +Z; Y 90 then takes +Z to +X.
  ExpectNear(Quat::Euler(90, 90, 90) * Vec3::Right(), Vec3::Right());
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Up(), Vec3::Forward());
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
}

// Compares rotations rather than angles, because different triples can describe the same turn: a
// -10 put in may come back as 350.
TEST(EulerTest, AnglesRoundTripIntoZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {-30, 200, 45}, {80, -170, -10}, {0, 0, 0}, {0, 359, 0}};
  for (Vec3 c : cases) {
    const Quat q = Quat::Euler(c);
    const Vec3 e = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    EXPECT_LT(Angle(Quat::Euler(e), q), 0.01f) << c.x << " " << c.y << " " << c.z;
  }
  // At a pitch of 90, yaw and roll turn about the same line, so the rotation fixes just their
  // combination; both are expected back as 0.
  ExpectNear(Quat::Euler(90, 0, 0).EulerAngles(), {90, 0, 0}, 1e-2f);  // gimbal pole
}

TEST(EulerTest, LookRotationPointsForwardAtTheTarget) {
  const Vec3 dir = Vec3{1, 2, 3}.Normalized();
  ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
  const Quat fromTo = Quat::FromToRotation(Vec3::Up(), {0, 0, -1});
  ExpectNear(fromTo * Vec3::Up(), {0, 0, -1});
  // Opposite vectors have a zero cross product and so give no turning axis. Any perpendicular axis
  // will do, hence the check on the end point alone.
  ExpectNear(Quat::FromToRotation(Vec3::Up(), -Vec3::Up()) * Vec3::Up(), -Vec3::Up());
}

TEST(MatrixTest, InverseUndoesTrs) {
  const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 3, 4});
  const Vec3 p{0.5f, -1, 7};
  ExpectNear(m.Inverse().TransformPoint(m.TransformPoint(p)), p);
}

class NodeTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(NodeTest, WorldPoseComposesDownTheChain) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& child = world.CreateObject("C", &parent);
  parent.GetNode().SetLocalPosition({10, 0, 0});
  parent.GetNode().SetLocalEulerAngles({0, 90, 0});
  parent.GetNode().SetLocalScale({2, 2, 2});
  child.GetNode().SetLocalPosition({0, 0, 1});
  // The offset (0, 0, 1) is scaled to (0, 0, 2), turned by Y 90 to (2, 0, 0), then moved by 10
  // along X.
  ExpectNear(child.GetNode().Position(), {12, 0, 0});
  ExpectNear(child.GetNode().Forward(), {1, 0, 0});
  ExpectNear(child.GetNode().LossyScale(), {2, 2, 2});
  // A change above invalidates the cached pose below.
  parent.GetNode().SetLocalPosition({0, 5, 0});
  ExpectNear(child.GetNode().Position(), {2, 5, 0});
}

TEST_F(NodeTest, SettingWorldPoseUnderARotatedParent) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& child = world.CreateObject("C", &parent);
  parent.GetNode().SetPositionAndRotation({1, 1, 1}, Quat::Euler(0, 0, 45));
  // A world position must be converted into the parent's space: the offset (2, 3, 4), turned back
  // by 45 about Z, is about (3.54, 0.71, 4) locally.
  child.GetNode().SetPosition({3, 4, 5});
  child.GetNode().SetRotation(Quat::Euler(10, 20, 30));
  ExpectNear(child.GetNode().Position(), {3, 4, 5});
  EXPECT_LT(Angle(child.GetNode().Rotation(), Quat::Euler(10, 20, 30)), 0.01f);
}

TEST_F(NodeTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
  SceneObject& a = world.CreateObject("A");
  SceneObject& b = world.CreateObject("B");
  SceneObject& c = world.CreateObject("C");
  a.GetNode().SetLocalPosition({5, 0, 0});
  a.GetNode().SetLocalEulerAngles({0, 0, 90});
  a.GetNode().SetLocalScale({2, 1, 1});
  b.GetNode().SetLocalPosition({1, 2, 3});
  b.GetNode().SetLocalEulerAngles({30, 0, 0});
  b.SetParent(&a, true);
  ExpectNear(b.GetNode().Position(), {1, 2, 3});
  EXPECT_LT(Angle(b.GetNode().Rotation(), Quat::Euler(30, 0, 0)), 0.01f);
  ExpectNear(b.GetNode().LossyScale(), {1, 1, 1});
  c.GetNode().SetLocalPosition({1, 0, 0});
  c.SetParent(&a, false);
  ExpectNear(c.GetNode().LocalPosition(), {1, 0, 0});
  // The kept local (1, 0, 0) is stretched to (2, 0, 0), turned by Z 90 to (0, 2, 0), then shifted
  // by a's (5, 0, 0).
  ExpectNear(c.GetNode().Position(), {5, 2, 0});
  EXPECT_EQ(world.ActiveScene().Roots().size(), 1u);
  b.SetParent(nullptr, true);
  ExpectNear(b.GetNode().Position(), {1, 2, 3});
  EXPECT_EQ(world.ActiveScene().Roots().size(), 2u);
}

TEST_F(NodeTest, SetAsLastSiblingReordersChildrenOnly) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& a = world.CreateObject("A", &parent);
  SceneObject& b = world.CreateObject("B", &parent);
  a.SetAsLastSibling();
  EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&b, &a}));
  EXPECT_EQ(a.ChildIndex(), 1u);
}

TEST_F(NodeTest, ReparentingUnderAnInactiveParentDeactivates) {
  SceneObject& parent = world.CreateObject("P");
  SceneObject& child = world.CreateObject("C");
  parent.SetActive(false);
  child.SetParent(&parent);
  // The object's own flag is left alone; the inactive parent shows up in the hierarchy state.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
}

}  // namespace
}  // namespace crash
