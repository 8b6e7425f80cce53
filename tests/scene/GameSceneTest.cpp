// The game scene as the game loads it: its levels and the objects the game finds by name, and
// the level rules played through the frame loop with a stand-in vehicle body.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "data/Constant.h"
#include "data/Entity.h"
#include "flow/GameSceneAccess.h"
#include "levels/Cannon.h"
#include "levels/CheckPoint.h"
#include "levels/Gear.h"
#include "levels/HideByBoundary.h"
#include "levels/Mine.h"
#include "levels/Slicer.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/framework/EntityService.h"
#include "platform/physics/Collider.h"
#include "platform/engine/MeshFilter.h"
#include "platform/kits/FollowCamera.h"
#include "platform/kits/MeshChecks.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "levels/RiderModel.h"
#include "scene/GameSceneWorld.h"

namespace crash::test {
namespace {

class GameSceneTest : public GameSceneWorld {
 protected:
  void SetUp() override { LoadGameScene(); }

  // Gives the levels' own active flags in the controller's order, so that a whole state can be
  // compared with one list.
  std::vector<bool> LevelsActive() const {
    std::vector<bool> active;
    for (const Level* level : controller->levels) active.push_back(level->Object().ActiveSelf());
    return active;
  }
};

TEST_F(GameSceneTest, HoldsEightInactiveLevelsUnderOneControllerAndTheObjectsTheGameFindsByName) {
  ASSERT_EQ(controller->levels.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const Level* level = controller->levels[static_cast<std::size_t>(i)];
    ASSERT_NE(level, nullptr) << i;
    EXPECT_EQ(level->levelID, i + 1);
    EXPECT_FALSE(level->Object().ActiveSelf()) << "level " << i + 1 << " is inactive at load";
    // Five points are a start, an end and at least three checks between them. Stopping here on
    // failure also keeps front() and back() valid below.
    ASSERT_GE(level->points.size(), 5u);
    EXPECT_EQ(level->points.front()->pointType, CheckPoint::PointType::Start);
    EXPECT_EQ(level->points.back()->pointType, CheckPoint::PointType::End);
    for (std::size_t p = 1; p + 1 < level->points.size(); ++p)
      EXPECT_EQ(level->points[p]->pointType, CheckPoint::PointType::Check);
    // The level is inactive at load, so the search has to be told to include inactive objects.
    EXPECT_NE(level->Object().GetComponentInChildren<HideByBoundary>(true), nullptr) << "a boundary volume";
    const SceneObject* fireworks = level->Object().FindChild("Fireworks");
    ASSERT_NE(fireworks, nullptr) << "level " << i + 1;
    EXPECT_EQ(fireworks->Tag(), "Fairworks");
    EXPECT_NE(fireworks->GetComponent<ParticleEmitter>(), nullptr);
    // The horizontal distance is measured apart from the height: the fireworks must be within 10
    // units of the end point on the ground plan and more than 3 above it.
    const Vec3 over = fireworks->GetNode().Position() - level->points.back()->GetNode().Position();
    EXPECT_LT(std::hypot(over.x, over.z), 10.0f) << "by the end point of level " << i + 1;
    EXPECT_GT(over.y, 3.0f) << "in the air";
  }
  for (const char* name : {"MainGameCamera", "CamMain", "DeadCam", "gameScenario", "Back", "ResultMan"})
    EXPECT_NE(world().Find(name), nullptr) << name;
  EXPECT_NE(world().Find("MainGameCamera")->GetComponent<Camera>(), nullptr);
  auto* follow = world().Find("MainGameCamera")->GetComponent<FollowCamera>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->Target(), world().Find("Back"));
  // The camera is retargeted through the access object and not on the component, which checks that
  // the two are connected in the scene.
  GameSceneAccess::Current()->SetCameraTarget(*world().Find("ResultMan"));
  EXPECT_EQ(follow->Target(), world().Find("ResultMan")) << "the survival mode points the camera";
  auto* result = world().Find("ResultMan")->GetComponent<Animator>();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->HasParameter("Win"));
  EXPECT_TRUE(result->HasParameter("Lose"));
  // A tag search passes over inactive objects, so nothing is found until a level is opened.
  EXPECT_EQ(world().FindWithTag("Fairworks"), nullptr) << "each level's fireworks wait with their level";
  auto* slicer = world().FindObjectOfType<Slicer>();
  ASSERT_NE(slicer, nullptr);
  ASSERT_NE(slicer->Blood, nullptr);
  EXPECT_EQ(slicer->Blood->Name(), "Blood");
  EXPECT_FALSE(slicer->Blood->ActiveSelf());
}

TEST_F(GameSceneTest, EveryLevelHasDrivableGroundAndItsHazardsWhenOpened) {
  std::map<int, int> mines, gears, cannons;
  for (int n = 1; n <= 8; ++n) {
    Level& level = Open(n);
    Step();
    int ground = 0;
    // Ground has to be solid: triggers are left out, and so are colliders that are inactive once
    // the level is open.
    for (Collider* c : level.Object().GetComponentsInChildren<Collider>())
      if (c->Object().CompareTag("Ground") && !c->IsTrigger()) ++ground;
    EXPECT_GT(ground, 2) << "level " << n;
    // The comparison adds 1 or 0. Inactive mines are included because a share of them is switched
    // off at random on each opening, which would make the count vary.
    for (Mine* m : level.Object().GetComponentsInChildren<Mine>(true)) mines[n] += m->Object().Name().starts_with("dilei (");
    gears[n] = static_cast<int>(level.Object().GetComponentsInChildren<Gear>(true).size());
    cannons[n] = static_cast<int>(level.Object().GetComponentsInChildren<Cannon>(true).size());
  }
  EXPECT_GE(mines[6], 100) << "mines everywhere on level 6";
  EXPECT_GE(gears[7], 15) << "saw blades and gears everywhere on level 7";
  EXPECT_GE(cannons[8], 3) << "cannons on level 8";
  EXPECT_EQ(cannons[1] + gears[1], 0) << "level 1 is gentle";
}

TEST_F(GameSceneTest, AnOpenLevelsFireworksGoOffBeyondItsEndPoint) {
  Level& level = Open(4);
  Step(100);
  // With one level open the tag search has one active level to find fireworks in; the parent check
  // confirms that they are this level's own.
  SceneObject* fireworks = world().FindWithTag("Fairworks");
  ASSERT_NE(fireworks, nullptr);
  EXPECT_EQ(fireworks->Parent(), &level.Object());
  auto* emitter = fireworks->GetComponent<ParticleEmitter>();
  ASSERT_NE(emitter, nullptr);
  EXPECT_TRUE(emitter->IsPlaying());
  EXPECT_GT(emitter->ParticleCount(), 30u);
  // A long further wait tells a repeating effect from a single burst.
  Step(250);
  EXPECT_TRUE(emitter->IsPlaying()) << "they keep going while the level is played";
}

TEST_F(GameSceneTest, OpeningALevelDeactivatesTheLevelsBeforeItAndLeavesTheLaterOnes) {
  Open(2);
  Step(2);
  EXPECT_EQ(LevelsActive(), (std::vector<bool>{false, true, false, false, false, false, false, false}));
  Open(3);
  Step(2);
  EXPECT_EQ(LevelsActive(), (std::vector<bool>{false, false, true, false, false, false, false, false}));
  // No level comes before the first, so nothing is switched off and level 3 stays active beside
  // it. Instance still points to the level opened last.
  Open(1);
  Step(2);
  EXPECT_EQ(LevelsActive(), (std::vector<bool>{true, false, true, false, false, false, false, false}));
  EXPECT_EQ(Level::Instance(), controller->levels[0]);
}

TEST_F(GameSceneTest, AFreshOpeningActivatesOnlyPointOne) {
  for (int n = 1; n <= 8; ++n) {
    Level& level = Open(n);
    Step();
    // The start point is inactive as well: point 1 is the first one to reach.
    for (std::size_t p = 0; p < level.points.size(); ++p)
      EXPECT_EQ(level.points[p]->Object().ActiveSelf(), p == 1) << "level " << n << " point " << p;
  }
}

TEST_F(GameSceneTest, PassingPointsStoresTheRevivePointAndTheRecordThenTheEndCompletesTheLevel) {
  player().SetCurrnetMode("Surival");
  // The newest level is set to the one being played, so that finishing it has something to unlock.
  player().SetNewestLevel(3);
  Level& level = Open(3);
  Step();
  DriveThrough(level, 1);
  DriveThrough(level, 2);
  // The record reads level, last point passed, finished or not: level 3, point 2, not finished.
  // After the end point the last field becomes 1.
  EXPECT_EQ(player().GetLevelStr(3), "3_2_0");
  // The default of -1 can't be mistaken for a stored index, so a missing value fails the check.
  EXPECT_EQ(GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, -1), 2);
  ASSERT_TRUE(level.points[3]->Object().ActiveSelf());

  // A revive opening after point 2 targets point 3, and the spawn point is point 2.
  GameSceneAccess* access = GameSceneAccess::Current();
  ASSERT_NE(access, nullptr);
  // The revive mark has to be set before the level is opened, as the opening uses it to choose the
  // target: stored point 2 gives target 3.
  access->SetLevelRevive();
  access->OpenCurrentLevel();
  EXPECT_EQ(level.targetPointIndex, 3);
  EXPECT_EQ(*access->CheckPointPosition(2), level.points[2]->GetNode().Position());

  const int last = static_cast<int>(level.points.size()) - 1;
  // Points 1 and 2 are already behind the vehicle, so the drive resumes at 3 and goes on through
  // the end point.
  for (int p = 3; p <= last; ++p) DriveThrough(level, p);
  EXPECT_EQ(player().GetLevelStr(3), "3_" + std::to_string(last) + "_1");
  EXPECT_EQ(player().NewestLevel(), 4) << "the end point unlocks the next level";
  // Finishing resets the stored index, so a later revive does not begin from a point of the
  // completed run.
  EXPECT_EQ(GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, -1), 0);
}

TEST_F(GameSceneTest, TheEndPointUnlocksNothingInChallengeMode) {
  player().SetCurrnetMode("Challenge");
  player().SetNewestLevel(5);
  Level& level = Open(5);
  Step();
  // The first target is switched off and the end point on by hand, which finishes the level
  // without passing the points between.
  level.GetPoint(1)->Object().SetActive(false);
  level.points.back()->Object().SetActive(true);
  DriveThrough(level, static_cast<int>(level.points.size()) - 1);
  EXPECT_EQ(player().GetLevelStr(5).back(), '1');
  // Level 5 is the newest level here, the same situation that unlocks the next one in the test
  // above; the mode makes the difference.
  EXPECT_EQ(player().NewestLevel(), 5);
}

TEST_F(GameSceneTest, AMineHitBlowsTheVehicleBodyAwayAndRemovesTheMine) {
  Level& level = Open(6);
  Step();
  Mine* mine = nullptr;
  // Without the inactive ones, the search returns just the mines that are present in this opening.
  for (Mine* m : level.Object().GetComponentsInChildren<Mine>())
    if (m->Object().Name().starts_with("dilei (")) {
      mine = m;
      break;
    }
  ASSERT_NE(mine, nullptr) << "some mine is present";
  // The mine is destroyed by the hit, so its id is kept for the lookup afterwards.
  const ObjectId id = mine->Object().Id();
  HitListener hits(bus());
  const Vec3 at = mine->GetNode().Position();
  // The body starts 2.5 units from the mine and moves towards it at 6 units per second, arriving
  // after about 0.42 s. The limit of 40 steps leaves ample time for that.
  SceneObject& vehicle = MakeVehicle(at + Vec3{0, 0.3f, 2.5f});
  auto* body = vehicle.GetComponent<RigidBody>();
  body->SetVelocity({0, 0, -6});
  for (int i = 0; i < 40 && hits.Count() == 0; ++i) Step();
  Step(2);  // the blast acts in the step after the hit
  EXPECT_GE(hits.Count(), 1);
  EXPECT_EQ(world().FindObject(id), nullptr);
  // The body came in at 6, so a speed above 8 must come from the blast.
  EXPECT_GT(body->Velocity().Length(), 8);
}

TEST_F(GameSceneTest, AHazardHitHasTheSceneBladeCutTheRiderInTwoClosedHalves) {
  auto* blade = world().FindObjectOfType<Slicer>();
  ASSERT_NE(blade, nullptr);
  // The rider stands at the blade, away from the mine: the hit is what sets off the cut, wherever
  // it happens.
  MakeRiderModel(world(), blade->GetNode().Position());
  Level& level = Open(6);
  Step();
  Mine* mine = nullptr;
  for (Mine* m : level.Object().GetComponentsInChildren<Mine>())
    if (m->Object().Name().starts_with("dilei (")) mine = m;
  ASSERT_NE(mine, nullptr);
  MakeVehicle(mine->GetNode().Position() + Vec3{0, 0.3f, 2.5f})
      .GetComponent<RigidBody>()->SetVelocity({0, 0, -6});
  // Enough steps for the drive to the mine, the hit and the cut that follows.
  Step(40);

  SceneObject* upper = world().Find("Upper_Hull");
  SceneObject* lower = world().Find("Lower_Hull");
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(upper->Tag(), "Upper");
  // An empty text means that no problem was found, so each half has its cut face filled and no
  // open edges.
  EXPECT_EQ(ClosedMeshProblem(*upper->GetComponent<MeshFilter>()->SharedMesh), "");
  EXPECT_EQ(ClosedMeshProblem(*lower->GetComponent<MeshFilter>()->SharedMesh), "");
  EXPECT_TRUE(blade->Blood->ActiveSelf());
  // The uncut rider may no longer be found by its tag once the halves have taken its place.
  EXPECT_EQ(world().FindWithTag("Person"), nullptr);
}

TEST_F(GameSceneTest, AboutHalfTheMinesArePresentOverManySeeds) {
  int present = 0, total = 0;
  std::map<std::string, int> seen;
  constexpr int kSeeds = 12;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    if (seed > 1) {
      // The first seed uses the scene from SetUp. Later ones unload it, step a frame and load
      // again, so that a mine switched off earlier does not carry over.
      world().UnloadScene(*world().FindScene("Game"));
      Step();
      LoadGameScene();
    }
    // Seeded after loading and just before opening, so that the draws made while the level opens
    // depend on the seed.
    Random::InitState(static_cast<std::uint32_t>(seed));
    Level& level = Open(6);
    Step();
    for (SceneObject* mine : Named(level.Object(), "dilei (")) {
      ++total;
      present += mine->ActiveSelf() ? 1 : 0;
      seen[mine->Name()] += mine->ActiveSelf() ? 1 : 0;
    }
  }
  // Over 12 loads this needs at least 84 mines a load, enough for the share to settle within 0.05
  // of a half.
  ASSERT_GT(total, 1000);
  EXPECT_NEAR(static_cast<double>(present) / total, 0.5, 0.05);
  int alwaysOrNever = 0;
  // A mine with an even chance is the same in all 12 loads about once in 2048 times, so a few such
  // mines can be luck but not many. This catches a fixed half that passes the average.
  for (const auto& [name, count] : seen) alwaysOrNever += (count == 0 || count == kSeeds) ? 1 : 0;
  EXPECT_LT(alwaysOrNever, 3) << "each mine comes and goes between loads";
}

TEST_F(GameSceneTest, AGearTurnsTenDegreesAPerRealSecondAtGameSpeedPointTwo) {
  Level& level = Open(7);
  Step();
  Gear* gear = level.Object().GetComponentInChildren<Gear>();
  ASSERT_NE(gear, nullptr);
  const Quat before = gear->GetNode().LocalRotation();
  // 60 frames of 1/60 s make one real second but 0.2 s of game time, so 10 degrees here means 50
  // degrees per game second.
  world().GetTime().SetTimeScale(0.2f);
  for (int i = 0; i < 60; ++i) world().Frame(1.0f / 60.0f);
  // Taking the earlier rotation out leaves the turn made since, in the gear's own axes. Where it
  // sends the x axis gives the angle about z.
  const Quat turn = before.Inverse() * gear->GetNode().LocalRotation();
  const Vec3 x = turn * Vec3::Right();
  EXPECT_NEAR(std::atan2(x.y, x.x) * kRad2Deg, 10.0f, 0.2f);
}

TEST_F(GameSceneTest, ACannonKeepsItsTimerBetweenVisits) {
  Level& level = Open(8);
  Step();
  Cannon* cannon = level.Object().GetComponentInChildren<Cannon>();
  ASSERT_NE(cannon, nullptr);
  const Bounds zone = cannon->GetComponent<Collider>()->WorldBounds();
  const Vec3 inside = zone.Center();
  const Vec3 outside = zone.Max + Vec3{20, 0, 20};
  SceneObject& limb = MakeRiderPart(outside);
  Step();
  limb.GetNode().SetPosition(inside);
  // 175 steps of 0.02 s are 3.5 s, which brings the timer from 5 down to 1.5.
  Step(175);
  EXPECT_NEAR(cannon->timer, 1.5f, 0.05f);
  limb.GetNode().SetPosition(outside);
  // While the limb is outside the zone the timer stands still; it neither runs on nor starts over.
  Step(60);
  EXPECT_NEAR(cannon->timer, 1.5f, 0.05f);
  limb.GetNode().SetPosition(inside);
  // 80 steps are 1.6 s: the remaining 1.5 s run out, the cannon fires and the timer restarts at 5,
  // then loses the last 0.1 s to read about 4.9.
  Step(80);
  EXPECT_NEAR(cannon->timer, 5.0f - 0.1f, 0.1f) << "fired 1.5 s after coming back";
}

TEST_F(GameSceneTest, TheBoundaryHidesAnEntityAndDestroysAPlainObject) {
  Level& level = Open(1);
  Step();
  const Vec3 start = level.points.front()->GetNode().Position() + Vec3{0, 2, 0};
  SceneObject& crate = MakeVehicle(start);
  // MakeVehicle supplies a body with a collider; changing the tag makes it an ordinary object to
  // the boundary.
  crate.SetTag("Untagged");
  const ObjectId crateId = crate.Id();

  class RideEntity : public Entity {};
  EntityService& entities = GameEntry::Entity();
  // The group has to exist before an entity can be shown in it, and the steps after ShowEntity let
  // the entity appear before it is fetched.
  ASSERT_TRUE(entities.AddEntityGroup("Scene Test"));
  ASSERT_TRUE(entities.ShowEntity<RideEntity>(11, "Assets/GameMain/Levels/Props/Tree.tmpl", "Scene Test"));
  Step(2);
  ASSERT_TRUE(entities.HasEntity(11));
  SceneObject& root = entities.GetEntity(11)->Logic().Object();
  // Placed to the side of the crate so that the two do not touch, and without gravity so that it
  // stays inside the boundary until it is moved.
  root.GetNode().SetPosition(start + Vec3{3, 0, 0});
  root.AddComponent<RigidBody>()->SetUseGravity(false);
  root.AddComponent<BoxCollider>();
  Step(2);

  // Far enough along z to leave the boundary volume in one move.
  const Vec3 far = start + Vec3{0, 0, 2000};
  crate.GetNode().SetPosition(far);
  root.GetNode().SetPosition(far);
  Step(3);
  EXPECT_EQ(world().FindObject(crateId), nullptr) << "a plain object is destroyed";
  EXPECT_FALSE(entities.HasEntity(11)) << "an entity is hidden";
  // The entity is gone from the service, but its object is not marked for destruction, in contrast
  // to the crate.
  EXPECT_FALSE(root.IsDestroyRequested());
}

}  // namespace
}  // namespace crash::test
