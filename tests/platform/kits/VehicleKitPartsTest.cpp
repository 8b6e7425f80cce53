// The small parts of the vehicle kits: the upright camera anchor, the follow-camera target and
// the animator parameter holder.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/AnimationAssets.h"
#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/kits/AnimatorFloat.h"
#include "platform/kits/FollowCamera.h"
#include "platform/kits/FollowCameraTarget.h"
#include "platform/kits/PitchKeeper.h"
#include "platform/kits/UprightAnchor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RigidBodyConstraints.h"
#include "platform/render/Camera.h"

namespace crash::test {
namespace {

// Puts single vehicle-kit components on simple objects, runs 0.02 s frames and measures the pose
// or state they settle in. Angles are taken from a node's forward vector: heading is 0 along +Z
// and 90 along +X, and pitch is positive with the nose up. The anchor and camera tests need only a
// World, while the animator test first adds the asset service and the pitch tests the physics
// service.
float Heading(const Node& node) {
  const Vec3 f = node.Forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

class UprightAnchorTest : public ::testing::Test {
 protected:
  UprightAnchorTest() {
    vehicle = &world.CreateObject("Vehicle");
    vehicle->GetNode().SetPosition({5, 1, 5});
    anchor = &world.CreateObject("Back", vehicle);
    anchor->GetNode().SetLocalPosition({0, 1, -2});
    anchor->AddComponent<UprightAnchor>();
  }
  World world;
  SceneObject* vehicle = nullptr;
  SceneObject* anchor = nullptr;
};

TEST_F(UprightAnchorTest, ItFollowsTheHeadingButNotThePitchOrRoll) {
  vehicle->GetNode().SetRotation(Quat::Euler(-25, 90, 15));
  world.Frame(0.02f);
  const Node& node = anchor->GetNode();
  EXPECT_NEAR(Heading(node), 90, 0.5f);
  EXPECT_NEAR(node.Up().y, 1, 1e-4);
  // Only the heading turns the offset: at 90 degrees {0, 1, -2} becomes {-2, 1, 0}, which puts the
  // anchor at {3, 2, 5}.
  EXPECT_NEAR(Distance(node.Position(), Vec3{5, 1, 5} + Quat::Euler(0, 90, 0) * Vec3{0, 1, -2}), 0, 1e-4);
}

TEST_F(UprightAnchorTest, UpsideDownItKeepsTheLastGoodHeading) {
  vehicle->GetNode().SetRotation(Quat::Euler(0, 30, 0));
  // This upright frame gives the anchor the heading of 30 that it must hold on to later.
  world.Frame(0.02f);
  // Pitched this far over, the vehicle's forward vector points level and backwards, so a heading
  // read from it would be 210 instead of 30.
  vehicle->GetNode().SetRotation(Quat::Euler(0, 30, 0) * Quat::Euler(-170, 0, 0));  // over backwards
  world.Frame(0.02f);
  EXPECT_NEAR(Heading(anchor->GetNode()), 30, 0.5f);
  // The upright offset gives y = 2. An offset pitched along with the vehicle would end near -0.33.
  EXPECT_GT(anchor->GetNode().Position().y, 1.5f) << "still above the vehicle";
}

TEST(FollowCameraTargetTest, TheMainCameraFollowsItOnceShownAndIsPutBehindIt) {
  World world;
  SceneObject& eye = world.CreateObject("MainGameCamera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  auto* follow = eye.AddComponent<FollowCamera>();
  SceneObject& vehicle = world.CreateObject("Vehicle");
  // Kept inactive while it is put together, so that the target wakes only when the vehicle is
  // shown.
  vehicle.SetActive(false);
  SceneObject& back = world.CreateObject("Back", &vehicle);
  back.AddComponent<FollowCameraTarget>();
  vehicle.SetActive(true);
  // No frame has run yet, so the camera must get its target during activation itself.
  EXPECT_EQ(follow->Target(), &back);
  vehicle.GetNode().SetPosition({100, 0, 0});  // placed after being shown
  world.Frame(0.02f);
  // The camera sits at most Distance along and Height up from the target, so their sum bounds the
  // straight line between them. A camera still easing over from its old place would be many metres
  // off after one frame.
  EXPECT_LT(Distance(eye.GetNode().Position(), back.GetNode().Position()), follow->Distance + follow->Height + 0.1f);
}

TEST(AnimatorFloatTest, ItHoldsTheParameterAlsoAfterTheAnimatorStartsAfresh) {
  World world;
  // The controller is looked up through this service, so it has to be in the world first.
  world.AddService(std::make_unique<AnimationAssets>(CRASHLINE_ASSETS_DIR), 10);
  SceneObject& rider = world.CreateObject("Rider");
  auto* animator = rider.AddComponent<Animator>();
  animator->SetController(AnimationAssets::Find(world)->Controller("Rider"));
  auto* hold = rider.AddComponent<AnimatorFloat>();
  hold->Parameter = "Speed";
  hold->Value = 0;
  world.Frame(0.02f);
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  // Switching the object off and on restarts the animator, so a value written only once at the
  // beginning might not last.
  rider.SetActive(false);
  rider.SetActive(true);
  world.Frame(0.02f);
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  // Gives the animator 0.6 s to blend over to its resting state before that state is read.
  for (int i = 0; i < 30; ++i) world.Frame(0.02f);
  EXPECT_TRUE(animator->IsInState("Idle")) << "a rider who only rides along rests";
}

class PitchKeeperTest : public ::testing::Test {
 protected:
  /// Turning frozen about Y and Z, as the ridden motorbike's.
  static constexpr int kRidden = RigidBodyConstraints::FreezeRotationY | RigidBodyConstraints::FreezeRotationZ;
  // The service goes in before any test creates a body. It uses world, which is therefore declared
  // ahead of physics.
  PitchKeeperTest() : physics(world.AddService(std::make_unique<PhysicsWorld>(world), 0)) {}
  SceneObject& Body(Vec3 at, Quat turn) {
    SceneObject& body = world.CreateObject("Body");
    body.GetNode().SetPositionAndRotation(at, turn);
    auto* rigid = body.AddComponent<RigidBody>();
    rigid->SetMass(100);
    // Leaves X as the one free axis of rotation, the axis the body pitches about.
    rigid->SetConstraints(kRidden);
    body.AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 1.4f});
    body.AddComponent<PitchKeeper>()->Stiffness = 2000;
    body.GetComponent<PitchKeeper>()->Damping = 400;
    return body;
  }
  // Forward has unit length, so the arcsine of its height is the pitch: Euler(-40, 0, 0) reads as
  // +40.
  static float Pitch(const SceneObject& body) { return std::asin(body.GetNode().Forward().y) * kRad2Deg; }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Frame(0.02f);
  }
  World world;
  PhysicsWorld& physics;
};

TEST_F(PitchKeeperTest, InTheAirItLevelsTheNose) {
  // So high up there is no ground to follow, and with gravity off the body stays there for the two
  // seconds.
  SceneObject& body = Body({0, 50, 0}, Quat::Euler(-40, 0, 0));
  body.GetComponent<RigidBody>()->SetUseGravity(false);
  Step(100);
  EXPECT_NEAR(Pitch(body), 0, 1);
}

TEST_F(PitchKeeperTest, OverASlopeItHoldsTheSlopesPitch) {
  SceneObject& ramp = world.CreateObject("Ramp");
  ramp.GetNode().SetRotation(Quat::Euler(-20, 0, 0));  // rising along +Z
  ramp.AddComponent<BoxCollider>()->SetSize({10, 0.2f, 40});
  // The centre starts about 0.65 from the slope's surface, more than the body's half height of
  // 0.2. The body therefore floats, and contact cannot be what turns it to 20 degrees.
  SceneObject& body = Body({0, 0.8f, 0}, Quat::Identity());
  body.GetComponent<RigidBody>()->SetUseGravity(false);
  Step(100);
  EXPECT_NEAR(Pitch(body), 20, 1);
}

TEST_F(PitchKeeperTest, ABodyABlastReleasedTumblesFreely) {
  SceneObject& body = Body({0, 50, 0}, Quat::Euler(-40, 0, 0));
  auto* rigid = body.GetComponent<RigidBody>();
  rigid->SetUseGravity(false);
  // Lifting the constraints is the only signal here that the body has been let go; the PitchKeeper
  // itself stays on it.
  rigid->SetConstraints(RigidBodyConstraints::None);
  Step(100);
  // It started at 40 with no spin, so without a torque from the keeper it must still be there.
  EXPECT_NEAR(Pitch(body), 40, 1) << "nothing turns it back";
}

}  // namespace
}  // namespace crash::test
