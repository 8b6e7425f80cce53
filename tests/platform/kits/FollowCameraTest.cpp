// The follow camera: where it settles behind its target, what it looks at, slow motion and
// pause, lost targets, and stopping short of walls and scenery.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/engine/World.h"
#include "platform/kits/FollowCamera.h"
#include "platform/kits/FollowCameraObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace crash {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class FollowCameraTest : public ::testing::Test {
 protected:
  FollowCameraTest() {
    target.GetNode().SetPosition({0, 1, 0});
    rig.GetNode().SetPosition({20, 10, 20});
    follow = rig.AddComponent<FollowCamera>();
    follow->Distance = 6;
    follow->Height = 2;
    follow->SetTarget(&target);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  /// Angle in degrees between the rig's forward and the direction to `point`.
  float AimError(Vec3 point) {
    const Vec3 to = (point - rig.GetNode().Position()).Normalized();
    return std::acos(Clamp(Dot(rig.GetNode().Forward(), to), -1, 1)) * kRad2Deg;
  }

  World world;
  SceneObject& target = world.CreateObject("Back");
  SceneObject& rig = world.CreateObject("CamMain");
  FollowCamera* follow = nullptr;
};

struct HeadingCase {
  const char* Name;
  Vec3 TargetEuler;
  Vec3 Settled;  // target at (0, 1, 0), distance 6, height 2
};

void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.Name; }

class FollowCameraHeading : public FollowCameraTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(FollowCameraHeading, SettlesBehindAndAboveTheTargetLookingAtIt) {
  target.GetNode().SetEulerAngles(GetParam().TargetEuler);
  Run(600);
  ExpectNear(rig.GetNode().Position(), GetParam().Settled, 1e-3f);
  EXPECT_LT(AimError(target.GetNode().Position()), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowCameraHeading,
    ::testing::Values(HeadingCase{"FacingForward", {0, 0, 0}, {0, 3, -6}},
                      HeadingCase{"TurnedRight", {0, 90, 0}, {-6, 3, 0}},
                      // Pitch and roll do not swing the camera up or round: only the heading counts.
                      HeadingCase{"NoseUpAndRolled", {-40, 0, 70}, {0, 3, -6}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct OffsetCase {
  const char* Name;
  float TargetYaw;
  Vec3 Settled;  // target at (0, 1, 0), distance 6, height 2, side 1.5
  Vec3 Aim;      // 8 m ahead of the target
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.Name; }

class FollowCameraOffset : public FollowCameraTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(FollowCameraOffset, SitsToTheRightOfTheHeadingAndLooksAheadAlongIt) {
  follow->Side = 1.5f;
  follow->LookAhead = 8;
  target.GetNode().SetEulerAngles({0, GetParam().TargetYaw, 0});
  Run(600);
  ExpectNear(rig.GetNode().Position(), GetParam().Settled, 1e-3f);
  EXPECT_LT(AimError(GetParam().Aim), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowCameraOffset,
                         ::testing::Values(OffsetCase{"FacingForward", 0, {1.5f, 3, -6}, {0, 1, 8}},
                                           OffsetCase{"TurnedRight", 90, {-6, 3, -1.5f}, {8, 1, 0}},
                                           OffsetCase{"TurnedAround", 180, {-1.5f, 3, 6}, {0, 1, -8}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FollowCameraTest, KeepsTheLastHeadingWhileTheTargetPointsStraightUp) {
  target.GetNode().SetEulerAngles({0, 90, 0});
  Run(600);
  target.GetNode().SetEulerAngles({-90, 90, 0});  // nose straight up
  Run(120);
  ExpectNear(rig.GetNode().Position(), {-6, 3, 0}, 1e-3f);
}

TEST_F(FollowCameraTest, LooksAtTheLookAtTargetWhileFollowingTheTarget) {
  SceneObject& half = world.CreateObject("Upper_Hull");
  half.GetNode().SetPosition({3, 0, 4});
  follow->SetLookAtTarget(&half);
  Run(600);
  ExpectNear(rig.GetNode().Position(), {0, 3, -6}, 1e-3f);
  EXPECT_LT(AimError({3, 0, 4}), 0.1f);
  // Once the look-at target is gone, it looks at the target again.
  world.Destroy(half);
  Run(600);
  EXPECT_LT(AimError(target.GetNode().Position()), 0.1f);
}

TEST_F(FollowCameraTest, HoldsStillAtTimeScaleZero) {
  Run(600);
  world.GetTime().SetTimeScale(0);
  target.GetNode().SetPosition({10, 1, 10});
  const Vec3 position = rig.GetNode().Position();
  const Quat rotation = rig.GetNode().Rotation();
  Run(120);
  EXPECT_EQ(rig.GetNode().Position(), position);
  // Not exactly 0: with fused multiply-adds (ARM64) the angle between equal rotations rounds to
  // a few tenths of a microradian.
  EXPECT_LT(Angle(rig.GetNode().Rotation(), rotation), 1e-5f);
}

TEST_F(FollowCameraTest, FollowsSmoothlyInSlowMotion) {
  Run(600);
  target.GetNode().SetPosition({10, 1, 0});
  const Vec3 wanted{10, 3, -6};
  world.GetTime().SetTimeScale(0.2f);
  float last = Distance(rig.GetNode().Position(), wanted);
  const float start = last;
  for (int i = 0; i < 60; ++i) {
    Run(1);
    const float now = Distance(rig.GetNode().Position(), wanted);
    EXPECT_LT(now, last) << "frame " << i;
    EXPECT_LT(last - now, start * 0.05f) << "a jump at frame " << i;
    last = now;
  }
  // A real second at 0.2 covers what a fifth of a second covers at full speed.
  EXPECT_NEAR(last, start * std::exp(-follow->PositionDamping * 0.2f), start * 0.01f);
}

TEST_F(FollowCameraTest, NoDampingFollowsRigidly) {
  follow->PositionDamping = 0;
  follow->RotationDamping = 0;
  Run(1);
  ExpectNear(rig.GetNode().Position(), {0, 3, -6}, 1e-5f);
  EXPECT_LT(AimError(target.GetNode().Position()), 0.05f);
}

TEST_F(FollowCameraTest, StaysPutWhenTheTargetIsDestroyed) {
  Run(100);
  world.Destroy(target);
  Run(1);
  const Vec3 position = rig.GetNode().Position();
  Run(60);
  EXPECT_EQ(rig.GetNode().Position(), position);
  EXPECT_EQ(follow->Target(), nullptr);
}

TEST_F(FollowCameraTest, SnapToTargetArrivesAtOnce) {
  follow->SnapToTarget();
  ExpectNear(rig.GetNode().Position(), {0, 3, -6}, 1e-5f);
}

TEST_F(FollowCameraTest, StopsShortOfAWallBetweenItAndTheTarget) {
  world.AddService(std::make_unique<PhysicsWorld>(world), 0);
  SceneObject& wall = world.CreateObject("Wall");
  wall.GetNode().SetPosition({0, 2, -3});
  wall.AddComponent<BoxCollider>()->SetSize({10, 10, 0.5f});
  follow->AvoidObstacles = true;
  Run(600);
  const Vec3 p = rig.GetNode().Position();
  EXPECT_GT(p.z, -2.75f) << "behind the wall";
  EXPECT_LT(p.z, 0);
}

struct SceneryCase {
  const char* Name;
  Vec3 Position, Euler, Scale;
  bool Enabled;
  float NearestZ, FarthestZ;  // where the camera settles; it would be at z = -6 unhindered
};

void PrintTo(const SceneryCase& c, std::ostream* os) { *os << c.Name; }

class FollowCameraScenery : public FollowCameraTest, public ::testing::WithParamInterface<SceneryCase> {};

// Scenery has no collider at all: only its camera box keeps the camera on the rider's side.
TEST_P(FollowCameraScenery, StopsShortOfSceneryBetweenItAndTheTargetOnly) {
  const SceneryCase& c = GetParam();
  SceneObject& banner = world.CreateObject("Banner");
  banner.GetNode().SetPosition(c.Position);
  banner.GetNode().SetEulerAngles(c.Euler);
  banner.GetNode().SetLocalScale(c.Scale);
  auto* box = banner.AddComponent<FollowCameraObstacle>();
  box->Size = {4, 0.5f, 0.5f};
  box->SetEnabled(c.Enabled);
  follow->AvoidObstacles = true;
  Run(600);
  const float z = rig.GetNode().Position().z;
  EXPECT_LE(z, c.NearestZ);
  EXPECT_GE(z, c.FarthestZ);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowCameraScenery,
    ::testing::Values(
        // The segment from (0, 1, 0) to (0, 3, -6) crosses y = 2 at z = -3.
        SceneryCase{"BeamAcrossTheView", {0, 2, -3}, {}, {1, 1, 1}, true, -2.3f, -2.75f},
        SceneryCase{"BeamAboveTheView", {0, 4, -3}, {}, {1, 1, 1}, true, -5.99f, -6.01f},
        SceneryCase{"BeamTurnedAlongTheView", {3, 2, -3}, {0, 90, 0}, {1, 1, 1}, true, -5.99f, -6.01f},
        SceneryCase{"BeamScaledIntoTheView", {2.5f, 2, -3}, {}, {2, 1, 1}, true, -2.3f, -2.75f},
        SceneryCase{"DisabledBeam", {0, 2, -3}, {}, {1, 1, 1}, false, -5.99f, -6.01f},
        // The rider rides through a gate: a box around the target does not count.
        SceneryCase{"TargetInsideTheBox", {0, 1, 0}, {}, {1, 4, 4}, true, -5.99f, -6.01f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FollowCameraTest, SceneryOfAnotherWorldDoesNotCount) {
  World other;
  SceneObject& banner = other.CreateObject("Banner");
  banner.GetNode().SetPosition({0, 2, -3});
  banner.AddComponent<FollowCameraObstacle>()->Size = {4, 0.5f, 0.5f};
  follow->AvoidObstacles = true;
  Run(600);
  EXPECT_NEAR(rig.GetNode().Position().z, -6, 1e-3f);
}

TEST_F(FollowCameraTest, AShakeJoltsThePictureForItsRealTimeEvenInSlowMotionThenItSettlesAgain) {
  follow->PositionDamping = 0;
  Run(2);
  const Vec3 settled = rig.GetNode().Position();
  world.GetTime().SetTimeScale(0.2f);
  follow->Shake(0.3f, 0.25f);
  float largest = 0;
  for (int i = 0; i < 12; ++i) {  // 0.2 s of real time
    Run(1);
    largest = std::max(largest, Distance(rig.GetNode().Position(), settled));
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_LE(largest, 0.25f * 1.75f) << "never more than its size on each axis";
  Run(7);  // past 0.3 s of real time, though only 0.06 s of game time
  ExpectNear(rig.GetNode().Position(), settled, 1e-4f);
}

}  // namespace
}  // namespace crash
