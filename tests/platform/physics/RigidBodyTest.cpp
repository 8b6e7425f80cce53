/*
 * Checks how rigid bodies respond to gravity, forces, constraints, explosions, kinematic moves,
 * sleep, disabling and fast motion, mostly against values worked out by hand for a 0.02 s step. A
 * typical test creates a ball or box, steps the world, acts on the body and reads its velocity or
 * node position. Impulses and velocity changes are read back at once, while forces and
 * accelerations show only after the next step. The table-driven tests give each case a new body
 * and destroy it afterwards, so that cases do not disturb one another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/RigidBodyConstraints.h"

namespace crash::test {
namespace {

class RigidBodyTest : public PhysicsTest {
 protected:
  /// A free 1 kg ball (radius 0.5) without gravity.
  RigidBody& FloatingBall(Vec3 position = {}) { return *Ball("Ball", position, 0.5f, false).GetComponent<RigidBody>(); }
};

// The tolerance bounds each component separately, not the length of the difference.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(RigidBodyTest, FallsUnderGravityOnlyWhenItShould) {
  RigidBody& falling = *Ball("Falling", {0, 100, 0}).GetComponent<RigidBody>();
  RigidBody& floating = FloatingBall({5, 100, 0});
  Step(50);
  // One second of semi-implicit steps: v = g t, and the position lags half a step behind.
  EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
  // Step n moves the ball by g·n·dt², so 50 steps sum to 9.81 · 0.0004 · 1275 ≈ 5.003 m, not the
  // 4.905 m of g·t²/2.
  EXPECT_NEAR(falling.Object().GetNode().Position().y, 100 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
  EXPECT_EQ(floating.Velocity(), Vec3());
  EXPECT_EQ(floating.Object().GetNode().Position(), Vec3(5, 100, 0));

  physics.SetGravity({0, 0, 9.81f});
  // Clearing the velocity removes the earlier fall, so the next second shows the new gravity
  // alone.
  falling.SetVelocity({});
  Step(50);
  EXPECT_NEAR(falling.Velocity().z, 9.81f, 1e-3f);
  EXPECT_EQ(floating.Velocity(), Vec3());
  floating.SetUseGravity(true);
  Step(1);
  EXPECT_GT(floating.Velocity().z, 0.0f);
}

// A row of the force table. Force divides by the mass and multiplies by the step, and the other
// modes drop one or both factors: 0.1, 0.2, 5 and 10 m/s in table order.
struct ForceCase {
  ForceMode Mode;
  bool AtOnce;       // the velocity changes before any step
  Vec3 Expected;     // velocity after one step of (10, 0, 0) on 2 kg
};

TEST_F(RigidBodyTest, ForceModes) {
  const ForceCase cases[] = {
      {ForceMode::Force, false, {10.0f / 2 * 0.02f, 0, 0}},
      {ForceMode::Acceleration, false, {10.0f * 0.02f, 0, 0}},
      {ForceMode::Impulse, true, {10.0f / 2, 0, 0}},
      {ForceMode::VelocityChange, true, {10.0f, 0, 0}},
  };
  float x = 0;
  for (const ForceCase& c : cases) {
    // Each case sits 10 m further along X, out of reach of the previous one.
    RigidBody& body = FloatingBall({x += 10, 0, 0});
    body.SetMass(2);
    Step(1);
    body.AddForce({10, 0, 0}, c.Mode);
    ExpectNear(body.Velocity(), c.AtOnce ? c.Expected : Vec3{}, 1e-5f, "before the step");
    Step(1);
    ExpectNear(body.Velocity(), c.Expected, 1e-5f, "after the step");
    // A force is used up by the step that applies it; if it were kept, the Force case would grow
    // from 0.1 to 0.2 m/s here.
    Step(1);
    ExpectNear(body.Velocity(), c.Expected, 1e-5f, "forces last one step");
    world.Destroy(body.Object());
  }
}

TEST_F(RigidBodyTest, RelativeForcesAndTorquesUseTheBodyAxes) {
  RigidBody& body = FloatingBall();
  body.SetAngularDrag(0);
  body.Object().GetNode().SetRotation(Quat::Euler(0, 90, 0));  // local +Z is world +X
  Step(1);
  body.AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  ExpectNear(body.Velocity(), {3, 0, 0}, 1e-5f);
  body.AddRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
  ExpectNear(body.AngularVelocity(), {2, 0, 0}, 1e-5f);
  // The new torque adds to the spin already present instead of replacing it.
  body.AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  ExpectNear(body.AngularVelocity(), {2, 1, 0}, 1e-5f);
}

TEST_F(RigidBodyTest, TorqueAccelerationIsMassIndependentAndImpulseIsNot) {
  RigidBody& heavy = FloatingBall({-5, 0, 0});
  RigidBody& light = FloatingBall({5, 0, 0});
  heavy.SetMass(10);
  Step(1);
  heavy.AddTorque({0, 0, 1}, ForceMode::Acceleration);
  light.AddTorque({0, 0, 1}, ForceMode::Acceleration);
  Step(1);
  EXPECT_NEAR(heavy.AngularVelocity().z, light.AngularVelocity().z, 1e-4f);
  heavy.AddTorque({0, 0, 1}, ForceMode::Impulse);
  light.AddTorque({0, 0, 1}, ForceMode::Impulse);
  // A ball of 0.5 m: I = 0.4 m r², so an impulse of 1 turns 1 kg by 10 rad/s, 10 kg by 1 rad/s.
  EXPECT_NEAR(light.AngularVelocity().z - heavy.AngularVelocity().z, 10.0f - 1.0f, 0.05f);
}

// The kept vectors act as per-axis switches. A 1 asks only for a non-zero velocity, not an
// unchanged one, because gravity, the force and the torque alter it.
struct ConstraintCase {
  int Flags;
  Vec3 LinearKept;   // 1 where the linear velocity survives
  Vec3 AngularKept;  // 1 where the angular velocity survives
};

TEST_F(RigidBodyTest, EveryConstraintFlagFreezesItsAxis) {
  using namespace RigidBodyConstraints;
  const ConstraintCase cases[] = {
      {None, {1, 1, 1}, {1, 1, 1}},
      {FreezePositionX, {0, 1, 1}, {1, 1, 1}},
      {FreezePositionY, {1, 0, 1}, {1, 1, 1}},
      {FreezePositionZ, {1, 1, 0}, {1, 1, 1}},
      {FreezeRotationX, {1, 1, 1}, {0, 1, 1}},
      {FreezeRotationY, {1, 1, 1}, {1, 0, 1}},
      {FreezeRotationZ, {1, 1, 1}, {1, 1, 0}},
      {FreezeRotation, {1, 1, 1}, {0, 0, 0}},
      {FreezeRotation | FreezePositionY, {1, 0, 1}, {0, 0, 0}},  // 116: a hovering chair
      {FreezeAll, {0, 0, 0}, {0, 0, 0}},
  };
  // The numeric values are pinned as well as the behaviour, so renumbering the flags fails here.
  EXPECT_EQ(FreezeRotation, 112);
  EXPECT_EQ(FreezeRotation | FreezePositionY, 116);
  // Each component must still be non-zero after five steps. Y is the tight one: 2 + 0.1 from the
  // force - 0.98 from gravity leaves about 1.12 m/s.
  const Vec3 push{1, 2, 3};
  float x = 0;
  for (const ConstraintCase& c : cases) {
    const std::string what = "flags " + std::to_string(c.Flags);
    RigidBody& body = FloatingBall({x += 10, 0, 0});
    body.SetAngularDrag(0);
    body.SetUseGravity(true);
    Step(1);
    body.SetConstraints(c.Flags);
    // Gravity has already moved the ball in the step above, so travel is measured from here and
    // not from the spawn point.
    const Vec3 start = body.Object().GetNode().Position();
    body.SetVelocity(push);
    body.SetAngularVelocity(push);
    body.AddForce({5, 5, 5});
    body.AddTorque({5, 5, 5});
    Step(5);
    const Vec3 v = body.Velocity(), w = body.AngularVelocity();
    const Vec3 moved = body.Object().GetNode().Position() - start;
    for (int axis = 0; axis < 3; ++axis) {
      if (c.LinearKept[axis] == 0) {
        // Frozen axes are compared exactly, since a tolerance would hide a small leak of gravity
        // or force.
        EXPECT_EQ(v[axis], 0.0f) << what << " axis " << axis;
        EXPECT_EQ(moved[axis], 0.0f) << what << " axis " << axis;
      } else {
        EXPECT_NE(v[axis], 0.0f) << what << " axis " << axis;
      }
      if (c.AngularKept[axis] == 0) EXPECT_EQ(w[axis], 0.0f) << what << " axis " << axis;
      else EXPECT_NE(w[axis], 0.0f) << what << " axis " << axis;
    }
    world.Destroy(body.Object());
  }
}

TEST_F(RigidBodyTest, ReleasingConstraintsLetsTheBodyMoveAgain) {
  RigidBody& body = *Ball("Ball", {0, 10, 0}).GetComponent<RigidBody>();
  body.SetConstraints(RigidBodyConstraints::FreezeAll);
  Step(10);
  EXPECT_EQ(body.Object().GetNode().Position(), Vec3(0, 10, 0));
  body.SetConstraints(RigidBodyConstraints::None);
  // Nothing pushes or wakes the body after the release, so gravity alone has to get it moving.
  Step(10);
  EXPECT_LT(body.Object().GetNode().Position().y, 10.0f);
}

TEST_F(RigidBodyTest, KinematicBodyIgnoresForcesAndGravityAndPushesDynamicOnes) {
  Ground();
  SceneObject& pusher = StaticBox("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  auto* kinematic = pusher.AddComponent<RigidBody>();
  kinematic->SetIsKinematic(true);
  SceneObject& crate = StaticBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate.AddComponent<RigidBody>();
  Step(5);

  kinematic->AddForce({1000, 0, 0});
  kinematic->AddForce({1000, 0, 0}, ForceMode::Impulse);
  kinematic->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
  kinematic->AddExplosionForce(1e6f, {-4, 0.5f, 0}, 10);
  // Even a velocity set directly must not move a kinematic body; only MovePosition does so below.
  kinematic->SetVelocity({5, 0, 0});
  Step(10);
  EXPECT_EQ(pusher.GetNode().Position(), Vec3(-3, 0.5f, 0));
  // A quaternion with w = 1 is the identity, so the torque has not turned the pusher.
  EXPECT_EQ(pusher.GetNode().Rotation().w, 1.0f);

  for (int i = 1; i <= 50; ++i) {
    // Targets are absolute and computed from the start position, 0.08 m apart, so the pusher
    // travels from -3 to 1 at 4 m/s without accumulating error.
    kinematic->MovePosition({-3.0f + 0.08f * static_cast<float>(i), 0.5f, 0});
    Step();
  }
  EXPECT_NEAR(pusher.GetNode().Position().x, 1.0f, 1e-5f);
  // The pusher's face ends at 1.5 and the crate's half width is 0.5, so its centre should be near
  // 2; 1.8 leaves room for some overlap.
  EXPECT_GT(crate.GetNode().Position().x, 1.8f);  // pushed ahead of the pusher's face
}

TEST_F(RigidBodyTest, SwitchingKinematicOffHandsTheBodyBackToPhysics) {
  RigidBody& body = *Ball("Ball", {0, 10, 0}).GetComponent<RigidBody>();
  body.SetIsKinematic(true);
  Step(10);
  EXPECT_EQ(body.Object().GetNode().Position(), Vec3(0, 10, 0));
  body.SetIsKinematic(false);
  // No step separates the switch from this push, so the body must already accept forces when
  // SetIsKinematic returns.
  body.AddForce({0, 0, 5}, ForceMode::VelocityChange);  // takes effect at once, as after a mine hit
  Step(10);
  EXPECT_LT(body.Object().GetNode().Position().y, 10.0f);
  EXPECT_NEAR(body.Velocity().z, 5.0f, 1e-4f);
}

// A row of the falloff table. Expected is 10 · (1 - Gap / 4), held at zero from the radius
// outwards: a gap of 1 gives 7.5, and 3.99 gives 0.025.
struct ExplosionCase {
  float Gap;       // from the explosion centre to the ball's surface, metres
  float Expected;  // speed gained by 1 kg from an impulse of power 10, radius 4
};

TEST_F(RigidBodyTest, ExplosionFallsOffLinearlyToNothingAtTheRadius) {
  const ExplosionCase cases[] = {
      {0.0f, 10.0f}, {1.0f, 7.5f}, {2.0f, 5.0f}, {3.0f, 2.5f}, {3.99f, 0.025f}, {4.0f, 0.0f}, {4.5f, 0.0f}, {10.0f, 0.0f},
  };
  float z = 0;
  for (const ExplosionCase& c : cases) {
    RigidBody& body = FloatingBall({0, 0, z += 10});
    Step(1);
    // The ball's radius of 0.5 is added because the falloff is measured to the surface, not to the
    // ball's centre.
    const Vec3 centre{0.5f + c.Gap, 0, z};
    body.AddExplosionForce(10, centre, 4, 0, ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().Length(), c.Expected, 1e-4f) << "gap " << c.Gap;
    // A zero velocity has no direction, so the check applies only where some push is expected.
    if (c.Expected > 0) ExpectNear(body.Velocity().Normalized(), {-1, 0, 0}, 1e-5f, "away from the centre");
    // A ball's nearest point lies on the line through its centre: no spin.
    ExpectNear(body.AngularVelocity(), {}, 1e-5f, "no spin");
    world.Destroy(body.Object());
  }
}

TEST_F(RigidBodyTest, ExplosionPushesAlongTheLineToTheNearestPointAndTurnsAboutIt) {
  SceneObject& crate = StaticBox("Crate", {0, 0, 0}, {1, 1, 1});
  auto* body = crate.AddComponent<RigidBody>();
  body->SetUseGravity(false);
  Step(1);

  // Off a corner: the nearest point is the corner (0.5, 0.5, 0), at √2 from (1.5, 1.5, 0).
  body->AddExplosionForce(10, {1.5f, 1.5f, 0}, 4, 0, ForceMode::VelocityChange);
  // √2 ≈ 1.414 out of a radius of 4 leaves about 65 % of the power, roughly 6.46 m/s.
  const float expected = 10 * (1 - std::sqrt(2.0f) / 4);
  ExpectNear(body->Velocity(), Vec3{-1, -1, 0}.Normalized() * expected, 1e-4f);
  // Through the centre of mass: no turn.
  ExpectNear(body->AngularVelocity(), {}, 1e-4f);

  // Beside a face, off centre: the push at (0.5, 0.4, 0) along -X turns the crate about +Z.
  body->SetVelocity({});
  body->AddExplosionForce(10, {2.5f, 0.4f, 0}, 4, 0, ForceMode::Impulse);
  // The nearest point is 2 m away, half the radius, so half the power arrives: 5 m/s for 1 kg.
  EXPECT_NEAR(body->Velocity().x, -10 * (1 - 2.0f / 4), 1e-4f);
  EXPECT_GT(body->AngularVelocity().z, 0.1f);
}

TEST_F(RigidBodyTest, ExplosionUpwardsModifierLiftsAndCentreInsideUsesTheCentreOfMass) {
  RigidBody& lifted = FloatingBall();
  Step(1);
  lifted.AddExplosionForce(10, {2.5f, 0, 0}, 4, 1, ForceMode::Impulse);
  // The modifier tilts the push upwards but must not change its strength: the gap is still 2.5 -
  // 0.5 = 2, half of the radius. Measuring from a centre lowered by 1 m would give only about 4.5.
  EXPECT_NEAR(lifted.Velocity().Length(), 5.0f, 1e-4f);
  EXPECT_GT(lifted.Velocity().y, 0.5f);
  EXPECT_LT(lifted.Velocity().x, 0.0f);

  RigidBody& inside = FloatingBall({10, 0, 0});
  Step(1);
  // The centre lies inside the ball, 0.2 m below its middle. There is no gap to the surface, so
  // the full power applies, directed from the explosion towards the centre of mass.
  inside.AddExplosionForce(10, {10, -0.2f, 0}, 4, 0, ForceMode::Impulse);
  ExpectNear(inside.Velocity(), {0, 10, 0}, 1e-4f);
}

TEST_F(RigidBodyTest, ExplosionWithNoColliderUsesTheBodyPosition) {
  SceneObject& hull = world.CreateObject("Hull");
  auto* body = hull.AddComponent<RigidBody>();
  body->SetUseGravity(false);
  // With no surface to measure to, the distance runs to the body's position: 2 m of 4 leaves half
  // of 8, pointing up.
  body->AddExplosionForce(8, {0, -2, 0}, 4, 0, ForceMode::VelocityChange);
  ExpectNear(body->Velocity(), {0, 4, 0}, 1e-4f);
}

TEST_F(RigidBodyTest, CentreOfMassCanBeMovedAndReset) {
  SceneObject& bike = world.CreateObject("Bike");
  auto* body = bike.AddComponent<RigidBody>();
  body->SetUseGravity(false);
  StaticBox("Front", {1, 0, 0}, {1, 1, 1}, false, &bike);
  StaticBox("Back", {-1, 0, 0}, {1, 1, 1}, false, &bike);
  Step(1);
  // The two equal child boxes lie symmetrically about the origin, so their combined centre is the
  // origin.
  ExpectNear(body->CenterOfMass(), {}, 1e-5f);

  body->SetCenterOfMass({0, -0.5f, 0});
  ExpectNear(body->CenterOfMass(), {0, -0.5f, 0}, 1e-6f);
  ExpectNear(body->WorldCenterOfMass(), {0, -0.5f, 0}, 1e-5f);
  // A push through the old centre now turns the body about the new one.
  body->AddForceAtPosition({1, 0, 0}, {0, 0, 0}, ForceMode::Impulse);
  // The push acts 0.5 m above the new centre, and an arm along +Y crossed with a force along +X
  // gives a turn about -Z.
  EXPECT_LT(body->AngularVelocity().z, -0.01f);
  EXPECT_EQ(bike.GetNode().Position(), Vec3());  // moving the centre does not move the node

  // The reset must drop the override and return to the centre found from the colliders.
  body->ResetCenterOfMass();
  ExpectNear(body->CenterOfMass(), {}, 1e-5f);
}

TEST_F(RigidBodyTest, MovingTheNodeTeleportsAndKeepsVelocity) {
  RigidBody& body = *Ball("Ball", {0, 50, 0}).GetComponent<RigidBody>();
  Step(10);
  const float speed = body.Velocity().y;
  body.Object().GetNode().SetPosition({7, 20, 0});
  Step(1);
  EXPECT_NEAR(body.Object().GetNode().Position().x, 7.0f, 1e-5f);
  // The step first adds gravity to the kept speed and then moves by the result: about -1.96
  // becomes -2.16 m/s, so the ball ends near y = 19.957.
  EXPECT_NEAR(body.Object().GetNode().Position().y, 20 + (speed - 9.81f * 0.02f) * 0.02f, 1e-4f);
  body.SetPosition({0, 5, 0});
  // The new position must be readable at once, with no step in between.
  EXPECT_EQ(body.Position(), Vec3(0, 5, 0));
}

TEST_F(RigidBodyTest, ChildBodiesFollowTheirOwnSimulationUnderAMovingParent) {
  RigidBody& parent = *Ball("Parent", {0, 10, 0}).GetComponent<RigidBody>();
  SceneObject& child = Ball("Child", {3, 10, 0}, 0.5f, false);
  child.SetParent(&parent.Object(), true);
  // In 25 steps the parent falls 9.81 · 0.0004 · 325 ≈ 1.28 m, to about 8.72. A child that
  // inherited this motion would fall as far.
  Step(25);
  // The parent falls; the floating child stays where its own body is.
  EXPECT_LT(parent.Object().GetNode().Position().y, 9.0f);
  ExpectNear(child.GetNode().Position(), {3, 10, 0}, 1e-4f);
}

TEST_F(RigidBodyTest, SleepingAndWaking) {
  Ground();
  RigidBody& body = *Ball("Ball", {0, 0.5f, 0}).GetComponent<RigidBody>();
  // The ball starts in contact with the ground, so nearly all of these four seconds count as rest.
  Step(200);
  EXPECT_TRUE(body.IsSleeping());  // resting for more than two seconds
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
  body.Sleep();
  EXPECT_TRUE(body.IsSleeping());
  // A push must wake a sleeping body at once, or the velocity would have no effect.
  body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(body.IsSleeping());
  Step(5);
  EXPECT_GT(body.Object().GetNode().Position().y, 0.6f);
}

TEST_F(RigidBodyTest, DisabledOrInactiveBodyLeavesTheSimulationAndReturnsWithItsVelocity) {
  Ground();
  RigidBody& body = *Ball("Ball", {0, 10, 0}).GetComponent<RigidBody>();
  Step(10);
  const Vec3 velocity = body.Velocity();
  body.SetEnabled(false);
  Step(10);
  EXPECT_FALSE(body.IsInSimulation());
  const Vec3 parked = body.Object().GetNode().Position();
  // Its collider is static geometry now: a ball dropped on it comes to rest on top.
  SceneObject& other = Ball("Other", {0, parked.y + 2, 0});
  // The surfaces start 1 m apart, a fall of about 0.45 s, so 1.2 s leaves time to settle. At rest
  // the centres are two radii, 1 m, apart.
  Step(60);
  EXPECT_NEAR(other.GetNode().Position().y, parked.y + 1, 0.03f);
  // The resting ball goes first so that it cannot touch the body once that moves again.
  world.Destroy(other);

  body.SetEnabled(true);
  Step(1);
  EXPECT_TRUE(body.IsInSimulation());
  // The velocity from before the disabling is resumed, plus one step of gravity; the time spent
  // disabled adds nothing.
  EXPECT_NEAR(body.Velocity().y, velocity.y - 9.81f * 0.02f, 1e-3f);

  // Deactivating the whole object must park the body just as disabling the component did.
  body.Object().SetActive(false);
  const Vec3 hidden = body.Object().GetNode().Position();
  Step(10);
  EXPECT_EQ(body.Object().GetNode().Position(), hidden);
  body.Object().SetActive(true);
  Step(1);
  EXPECT_LT(body.Object().GetNode().Position().y, hidden.y);
}

// A row for the sweep test; PassesThrough is the expected outcome, not a setting.
struct SweepCase {
  const char* Name;
  bool Swept;
  bool PassesThrough;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes, so it must stay in the namespace of SweepCase.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.Name; }

class RigidBodySweep : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(RigidBodySweep, AFastBallIsStoppedByAThinWallOnlyWhenSwept) {
  // A cannon ball at 100 m/s moves 2 m a step; the wall is 0.1 m thick.
  StaticBox("Wall", {0, 0, -6}, {6, 6, 0.1f});
  // Unswept, the centre lands at z = -2.9, -4.9 and -6.9, while the ball overlaps the wall only
  // between -5.65 and -6.35. No step therefore sees a contact, and changing the start, speed or
  // wall position can spoil this.
  SceneObject& ball = Ball("Ball", {0, 0, -0.9f}, 0.3f, false);  // never overlapping it at a step
  auto* body = ball.GetComponent<RigidBody>();
  body->SetContinuousCollision(GetParam().Swept);
  body->SetVelocity({0, 0, -100});
  Step(10);
  EXPECT_EQ(ball.GetNode().Position().z < -6, GetParam().PassesThrough) << "z " << ball.GetNode().Position().z;
}

// The generator makes Name part of the test name, so names must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Balls, RigidBodySweep,
                         ::testing::Values(SweepCase{"Swept", true, false}, SweepCase{"NotSwept", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace crash::test
