// Gears, gear slicers, cannons with their balls, and boundary volumes.

#include <gtest/gtest.h>

#include <cmath>

#include "data/Entity.h"
#include "data/EntityExtension.h"
#include "levels/Bullet.h"
#include "levels/Cannon.h"
#include "levels/FallZone.h"
#include "levels/Gear.h"
#include "levels/GearSlicer.h"
#include "levels/HideByBoundary.h"
#include "levels/LevelWorld.h"
#include "platform/framework/EntityService.h"

namespace crash::test {
namespace {

// Builds hazards in code and moves bodies into them by setting positions. The durations in these
// tests count a step as 0.02 s, so Step(175) is 3.5 s and Step(25) is 0.5 s.
class HazardTest : public LevelWorld {
 protected:
  /// A static trigger box of `size` at `position` carrying component T.
  template <class T>
  T& MakeTriggerWith(const std::string& name, Vec3 position, Vec3 size) {
    // The collider is set up as a trigger before T is added, so the component finds its volume
    // complete from the start.
    SceneObject& object = world().CreateObject(name);
    object.GetNode().SetPosition(position);
    auto* trigger = object.AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(size);
    return *object.AddComponent<T>();
  }

  /// A cannon at the origin watching a 10 m box in front of it (+Z), with barrel and muzzle.
  Cannon& MakeCannon() {
    // The volume is centred at z = 8 and so spans z from 3 to 13 and x from -5 to 5; a part at z =
    // 30 is well outside. The barrel sits 1 m up and the muzzle 2 m ahead of it, which puts the
    // muzzle at (0, 1, 2) before the cannon aims.
    Cannon& cannon = MakeTriggerWith<Cannon>("Cannon", {0, 0, 0}, {10, 10, 10});
    cannon.GetComponent<BoxCollider>()->SetCenter({0, 0, 8});
    cannon.PaoTong = &world().CreateObject("PaoTong", &cannon.Object());
    cannon.PaoTong->GetNode().SetLocalPosition({0, 1, 0});
    cannon.Fire = &world().CreateObject("Fire", cannon.PaoTong);
    cannon.Fire->GetNode().SetLocalPosition({0, 0, 2});
    cannon.Bullet = "Levels/Bullet.tmpl";
    return cannon;
  }

  // The pointers are good only while the balls exist, so a test that looks again later must keep
  // the object's id.
  std::vector<SceneObject*> Balls() {
    std::vector<SceneObject*> balls;
    for (Bullet* b : world().FindObjectsOfType<Bullet>()) balls.push_back(&b->Object());
    return balls;
  }
};

TEST_F(HazardTest, AGearTurnsAboutItsLocalZAxisInScaledGameTime) {
  struct Case {
    float timeScale;
    float expectedDegrees;  // after one real second
  };
  // The gear turns 50 degrees per second of game time, so at a scale of 0.2 one real second gives
  // 10 degrees and at 0 none.
  for (const Case c : {Case{1.0f, 50.0f}, Case{0.2f, 10.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(c.timeScale);
    SceneObject& object = world().CreateObject("chilun");
    // Starting a quarter turn about Y sets local Z apart from world Z, so turning about the wrong
    // one would show.
    object.GetNode().SetLocalEulerAngles({0, 90, 0});
    object.AddComponent<Gear>();
    world().GetTime().SetTimeScale(c.timeScale);
    for (int i = 0; i < 60; ++i) world().Frame(1.0f / 60.0f);
    // Taking out the starting rotation leaves only the gear's own turn. The angle is then read
    // from where the right vector has gone in the XY plane, and an unchanged forward vector shows
    // that the axis was local Z.
    const Quat turned = Quat::Euler(0, 90, 0).Inverse() * object.GetNode().LocalRotation();
    const Vec3 x = turned * Vec3::Right();
    EXPECT_NEAR(std::atan2(x.y, x.x) * kRad2Deg, c.expectedDegrees, 0.2f);
    EXPECT_NEAR(Dot(turned * Vec3::Forward(), Vec3::Forward()), 1, 1e-4) << "only about local Z";
    world().Destroy(object);
    // The last case leaves the scale at 0, so it is set back before the step that finishes the
    // removal.
    world().GetTime().SetTimeScale(1);
    Step();
  }
}

TEST_F(HazardTest, AGearSlicerAnnouncesTheVehicleAtOnceAndIgnoresOthers) {
  GearSlicer& slicer = MakeTriggerWith<GearSlicer>("Cut", {0, 1, 0}, {4, 2, 0.7f});
  HitListener hits(bus());
  // Bodies start at z = 3, outside the slicer's 0.7 m depth, and are then moved in, so that they
  // enter the trigger. The limb stays inside while the vehicle enters, and the count must still be
  // exactly one.
  SceneObject& limb = MakeRiderPart({0, 1, 3});
  limb.GetNode().SetPosition({0, 1, 0});
  Step(2);
  EXPECT_EQ(hits.Count(), 0);
  SceneObject& vehicle = MakeVehicle({0, 1, 3});
  vehicle.GetNode().SetPosition({0, 1, 0});
  Step(2);
  ASSERT_EQ(hits.Count(), 1);
  EXPECT_EQ(hits.Senders.front(), static_cast<const void*>(&slicer));
}

TEST_F(HazardTest, AFallZoneEndsTheRideOfAVehicleThatFallsInAndIgnoresFallingProps) {
  FallZone& zone = MakeTriggerWith<FallZone>("Fall", {0, -4, 0}, {40, 1, 40});
  HitListener hits(bus());
  // The prop is a vehicle with its tag taken away, so the tag alone separates it from the one
  // dropped below. Both get 60 steps, or 1.2 s, to fall to the zone, whose top lies at y = -3.5.
  SceneObject& prop = MakeVehicle({0, 0, 0}, true);
  prop.SetTag("Untagged");
  Step(60);
  EXPECT_EQ(hits.Count(), 0) << "a crate knocked off the road is no hit";
  MakeVehicle({3, 0, 0}, true);
  Step(60);
  ASSERT_EQ(hits.Count(), 1);
  EXPECT_EQ(hits.Senders.front(), static_cast<const void*>(&zone));
  EXPECT_TRUE(log.Contains("FallZone: the vehicle fell off the course into \"Fall\""));
}

TEST_F(HazardTest, TheCannonTimerCountsOnlyWhileARiderPartIsInsideAndKeepsItsValueBetweenVisits) {
  Cannon& cannon = MakeCannon();
  SceneObject& limb = MakeRiderPart({0, 1, 30});
  limb.GetNode().SetPosition({0, 1, 8});
  Step(175);  // 3.5 s inside
  EXPECT_TRUE(Balls().empty());
  // The timer starts at 5 s, and 3.5 s inside leave 1.5 s.
  EXPECT_NEAR(cannon.timer, 1.5f, 0.03f);

  limb.GetNode().SetPosition({0, 1, 30});
  Step(100);  // 2 s outside: the timer waits
  EXPECT_NEAR(cannon.timer, 1.5f, 0.03f);

  limb.GetNode().SetPosition({0, 1, 8});
  // The 70 steps use 1.4 s of the remaining 1.5 s, and 8 more bring it to 1.56 s, just past zero.
  // The shot sets the timer back to 5 s, and the few steps since then fit in the tolerance of 0.1.
  Step(70);
  EXPECT_TRUE(Balls().empty()) << "1.4 s back inside";
  Step(8);
  ASSERT_EQ(Balls().size(), 1u) << "1.5 s back inside";
  EXPECT_NEAR(cannon.timer, 5.0f, 0.1f);
}

TEST_F(HazardTest, TheCannonAimsAtTheRiderAndFiresABallFromItsMuzzleThatLivesTwoSeconds) {
  Cannon& cannon = MakeCannon();
  // Less than one step of 0.02 s remains, so the cannon fires as soon as it has counted a part
  // inside.
  cannon.timer = 0.01f;
  cannon.Speed = 20;
  SceneObject& limb = MakeRiderPart({3, 1, 30});
  limb.GetNode().SetPosition({3, 1, 8});
  Step(2);
  // The barrel points at the limb itself, while the muzzle points 1 m higher, at (3, 2, 8). The
  // two directions are therefore checked against different targets.
  const Vec3 toLimb = (Vec3{3, 1, 8} - cannon.PaoTong->GetNode().Position()).Normalized();
  EXPECT_GT(Dot(cannon.PaoTong->GetNode().Forward(), toLimb), 0.999f);
  const Vec3 muzzleForward = cannon.Fire->GetNode().Forward();
  EXPECT_GT(Dot(muzzleForward, (Vec3{3, 2, 8} - cannon.Fire->GetNode().Position()).Normalized()), 0.999f);

  std::vector<SceneObject*> balls = Balls();
  ASSERT_EQ(balls.size(), 1u);
  // The ball is gone by the end of the test, so it is followed by id; a kept pointer would dangle.
  const ObjectId ball = balls.front()->Id();
  const Vec3 velocity = balls.front()->GetComponent<RigidBody>()->Velocity();
  EXPECT_GT(Dot(velocity.Normalized(), muzzleForward), 0.99f);
  EXPECT_NEAR(velocity.Length(), 20, 1.0f);

  // The limb leaves so that the timer stops. With the 2 steps already run, 95 more make about 1.94
  // s, when the ball must still exist, and another 10 make 2.14 s, when it must not.
  limb.GetNode().SetPosition({0, 1, 30});
  Step(95);
  EXPECT_NE(world().FindObject(ball), nullptr);
  Step(10);
  EXPECT_EQ(world().FindObject(ball), nullptr) << "gone two seconds after the shot";
}

TEST_F(HazardTest, SeveralRiderPartsInsideRunTheTimerDownFaster) {
  Cannon& cannon = MakeCannon();
  // Each part inside takes the elapsed time off the same timer, so three parts for 0.5 s use 1.5 s
  // and leave 3.5 s.
  for (float x : {-2.0f, 0.0f, 2.0f}) MakeRiderPart({x, 1, 8});
  Step(25);  // 0.5 s, three parts
  EXPECT_NEAR(cannon.timer, 5.0f - 3 * 0.5f, 0.1f);
}

TEST_F(HazardTest, ABallThatHitsTheVehicleShowsItsExplosionAnnouncesTheHitAndBlowsTheBodyAway) {
  SceneFileResult made = services.Framework->Loader().InstantiateTemplate("Levels/Bullet.tmpl", world());
  ASSERT_TRUE(made) << (made.Errors.empty() ? "" : made.Errors.front());
  SceneObject& ball = *made.Roots.front();
  // Without gravity the ball stays at its place while the vehicle is moved against it.
  ball.GetComponent<RigidBody>()->SetUseGravity(false);
  auto* bullet = ball.GetComponent<Bullet>();
  ASSERT_NE(bullet->Explosion, nullptr);
  EXPECT_FALSE(bullet->Explosion->ActiveSelf());
  HitListener hits(bus());
  SceneObject& vehicle = MakeVehicle({0, 0, 5});
  // Given constraints here so that finding none afterwards shows that the hit released them.
  vehicle.GetComponent<RigidBody>()->SetConstraints(RigidBodyConstraints::FreezeRotation);
  vehicle.GetNode().SetPosition({0, 0, 1.2f});
  Step(2);
  EXPECT_EQ(hits.Count(), 1);
  EXPECT_TRUE(bullet->Explosion->ActiveSelf());
  EXPECT_EQ(vehicle.GetComponent<RigidBody>()->Constraints(), RigidBodyConstraints::None);
  EXPECT_GT(vehicle.GetComponent<RigidBody>()->Velocity().Length(), 8);
  EXPECT_TRUE(log.Contains("Bullet命中Player"));
  EXPECT_FALSE(ball.IsDestroyRequested()) << "the cannon removes its balls, not the hit";
}

TEST_F(HazardTest, ABallThatHitsARiderPartBlowsItAwayWithoutAnnouncingAHit) {
  SceneFileResult made = services.Framework->Loader().InstantiateTemplate("Levels/Bullet.tmpl", world());
  ASSERT_TRUE(made);
  made.Roots.front()->GetComponent<RigidBody>()->SetUseGravity(false);
  HitListener hits(bus());
  SceneObject& limb = MakeRiderPart({0, 0, 5});
  limb.GetNode().SetPosition({0, 0, 0.6f});
  Step(2);
  EXPECT_EQ(hits.Count(), 0);
  // A kinematic body does not answer to forces, so the part has to be non-kinematic for the blast
  // to throw it.
  EXPECT_FALSE(limb.GetComponent<RigidBody>()->IsKinematic());
  EXPECT_GT(limb.GetComponent<RigidBody>()->Velocity().Length(), 5);
}

TEST_F(HazardTest, LeavingABoundaryDestroysAPlainObject) {
  MakeTriggerWith<HideByBoundary>("Boundary", {0, 0, 0}, {20, 20, 20});
  SceneObject& crate = MakeVehicle({0, 0, 0});
  crate.SetTag("Untagged");
  // The id is taken first, because the reference is no longer valid once the crate is destroyed.
  const ObjectId id = crate.Id();
  // The crate must be registered as inside before it can leave. The volume reaches 10 m from its
  // centre, so z = 40 is clearly outside.
  Step(2);
  crate.GetNode().SetPosition({0, 0, 40});
  Step(2);
  EXPECT_EQ(world().FindObject(id), nullptr);
}

/// An entity logic for the boundary test: what a vehicle entity is to the boundary.
class BoundaryTestEntity : public Entity {};

TEST_F(HazardTest, LeavingABoundaryHidesAnEntityWhichGoesBackToTheEntityService) {
  MakeTriggerWith<HideByBoundary>("Boundary", {0, 0, 0}, {20, 20, 20});
  EntityService& entities = GameEntry::Entity();
  ASSERT_TRUE(entities.AddEntityGroup("Boundary Test"));
  ASSERT_TRUE(entities.ShowEntity<BoundaryTestEntity>(7, "Assets/GameMain/Levels/Props/Tree.tmpl", "Boundary Test"));
  Step(2);
  EntityInfo* shown = entities.GetEntity(7);
  ASSERT_NE(shown, nullptr);
  SceneObject& root = shown->Logic().Object();
  root.GetNode().SetPosition({0, 0, 0});
  // The volume that leaves belongs to a child, while the entity is its root. The boundary
  // therefore has to find the entity above the collider and hide that, not destroy the object it
  // touched.
  SceneObject& body = world().CreateObject("Body", &root);
  body.AddComponent<RigidBody>()->SetUseGravity(false);
  body.AddComponent<BoxCollider>();
  Step(2);
  // Moving the root carries the body with it, so its collider leaves the volume.
  root.GetNode().SetPosition({0, 0, 40});
  Step(3);
  EXPECT_FALSE(entities.HasEntity(7)) << "hidden";
  EXPECT_FALSE(root.IsDestroyRequested()) << "kept for reuse, not destroyed";
  EXPECT_FALSE(body.IsDestroyRequested());
}

// Switching a collider or an object off also ends its overlap with the trigger. The boundary must
// tell that from real leaving, or the whole vehicle would be hidden with its rider.
TEST_F(HazardTest, APartSwitchedOffOrHiddenInsideABoundaryHasNotLeftIt) {
  // A hit rider is hidden for the blade's bake, or goes limp and switches its torso volume off,
  // while its vehicle rides on inside the level.
  MakeTriggerWith<HideByBoundary>("Boundary", {0, 0, 0}, {20, 20, 20});
  EntityService& entities = GameEntry::Entity();
  ASSERT_TRUE(entities.AddEntityGroup("Boundary Test"));
  ASSERT_TRUE(entities.ShowEntity<BoundaryTestEntity>(7, "Assets/GameMain/Levels/Props/Tree.tmpl", "Boundary Test"));
  Step(2);
  SceneObject& root = entities.GetEntity(7)->Logic().Object();
  root.GetNode().SetPosition({0, 0, 0});
  SceneObject& body = world().CreateObject("Body", &root);
  body.AddComponent<RigidBody>()->SetUseGravity(false);
  body.AddComponent<BoxCollider>();
  SceneObject& torso = world().CreateObject("Torso", &body);
  auto* torsoVolume = torso.AddComponent<BoxCollider>();
  SceneObject& rider = world().CreateObject("Rider", &body);
  rider.AddComponent<BoxCollider>();
  Step(2);
  // The two ways of ending an overlap in place: one collider is disabled and one object is
  // deactivated. The body's own collider stays inside throughout, so the entity has to remain
  // shown.
  torsoVolume->SetEnabled(false);
  rider.SetActive(false);
  Step(3);
  EXPECT_TRUE(entities.HasEntity(7)) << "still shown";
  EXPECT_FALSE(rider.IsDestroyRequested());
}

}  // namespace
}  // namespace crash::test
