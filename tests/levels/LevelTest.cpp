// Level, LevelController and CheckPoint: which level an opening activates, which point is the
// target, what passing a point stores, and how a level arms its mines and gears.

#include <gtest/gtest.h>

#include "data/Constant.h"
#include "flow/EventOpenResult.h"
#include "flow/GameSceneAccess.h"
#include "levels/Gear.h"
#include "levels/LevelParts.h"
#include "levels/LevelWorld.h"
#include "levels/Mine.h"
#include "platform/engine/MeshFilter.h"
#include "platform/framework/DataNodeTree.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshBuilder.h"

namespace crash::test {
namespace {

const std::vector<PointType> kCourse = {PointType::Start, PointType::Check, PointType::Check, PointType::End};

/// Counts the level-won announcements (queued, so they arrive in the next frame's update).
class ResultListener {
 public:
  // Handler() builds a new handler each time from the same object and method, so the destructor's
  // handler matches the one subscribed here. The listener has to go before the bus does, which a
  // local in a test body ensures.
  explicit ResultListener(EventBus& bus) : m_Bus(bus) { m_Bus.Subscribe(EventOpenResult::EventId(), Handler()); }
  ~ResultListener() { m_Bus.Unsubscribe(EventOpenResult::EventId(), Handler()); }
  int Count = 0;

 private:
  EventHandler Handler() { return EventHandler(this, &ResultListener::OnResult); }
  void OnResult(EventSender, const GameEventArgs&) { ++Count; }
  EventBus& m_Bus;
};

class LevelTest : public LevelWorld {
 protected:
  // The default of -1 keeps "nothing stored" apart from index 0, which passing the end point
  // stores.
  int RevivePoint() { return GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, -1); }

  /// Drives the stand-in vehicle through point `index` of `level` along -Z.
  void DriveThrough(Level& level, int index, const char* tag = "Player") {
    // The vehicle starts 3 m before the point and 1 m up, inside the height of the 4 m trigger. At
    // 10 m/s, 50 steps of 0.02 s carry it 10 m, to 7 m past the point. Its front is then at 8 m,
    // short of the next trigger, which begins at 9.25 m, so one call passes one point only.
    const Vec3 at = level.GetPoint(index)->GetNode().Position();
    SceneObject& vehicle = MakeVehicle(at + Vec3{0, 1, 3});
    vehicle.SetTag(tag);
    vehicle.GetComponent<RigidBody>()->SetVelocity({0, 0, -10});
    Step(50);
    world().Destroy(vehicle);
    // This frame lets the destruction take effect before the caller goes on.
    Step();
  }
};

TEST_F(LevelTest, OpenActivatesTheCurrentLevelAndLeavesLaterLevelsAsTheyAre) {
  Level& one = MakeLevel(world(), 1, kCourse, {0, 0, 0});
  Level& two = MakeLevel(world(), 2, kCourse, {100, 0, 0});
  Level& three = MakeLevel(world(), 3, kCourse, {200, 0, 0});
  LevelController& controller = MakeController(world(), {&one, &two, &three});
  const auto active = [&] {
    return std::vector<bool>{one.Object().ActiveSelf(), two.Object().ActiveSelf(), three.Object().ActiveSelf()};
  };

  // CurrentLevel counts from 1 while the list counts from 0, so 2 opens the second entry.
  player().CurrentLevel = 2;
  controller.Open();
  EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(controller.activeLevel, &two);

  player().CurrentLevel = 3;
  controller.Open();
  EXPECT_EQ(active(), (std::vector<bool>{false, false, true}));

  // Going back shows the asymmetry: levels before the current one are switched off, later ones are
  // not touched. Level three, opened just before, therefore stays active beside level one.
  player().CurrentLevel = 1;
  controller.Open();
  EXPECT_EQ(active(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(controller.activeLevel, &one);
  EXPECT_EQ(Level::Instance(), &one) << "the opened level is the current one, even beside another active level";
}

TEST_F(LevelTest, ALevelNumberOutsideTheLevelsDeactivatesEveryLevelAndOpensNone) {
  // With three levels the valid numbers are 1 to 3, so 0 and 4 are the nearest misses on either
  // side and -1 is a negative one.
  for (int current : {0, 4, -1}) {
    SCOPED_TRACE(current);
    Level& one = MakeLevel(world(), 1, kCourse);
    Level& two = MakeLevel(world(), 2, kCourse);
    Level& three = MakeLevel(world(), 3, kCourse);
    LevelController& controller = MakeController(world(), {&one, &two, &three});
    // One level is switched on beforehand, since otherwise all three would be inactive anyway and
    // the check would prove nothing about Open().
    two.Object().SetActive(true);
    player().CurrentLevel = current;
    controller.Open();
    EXPECT_FALSE(one.Object().ActiveSelf() || two.Object().ActiveSelf() || three.Object().ActiveSelf());
    EXPECT_EQ(controller.activeLevel, nullptr);
    world().Destroy(controller.Object());
    for (Level* level : {&one, &two, &three}) world().Destroy(level->Object());
    Step();
  }
}

TEST_F(LevelTest, AFreshOpeningActivatesOnlyPointOne) {
  Level& level = MakeLevel(world(), 1, kCourse);
  // CurrentLevel keeps its starting value here, which has to be 1 for a one-level list to open
  // anything.
  MakeController(world(), {&level}).Open();
  EXPECT_EQ(level.targetPointIndex, 1);
  EXPECT_EQ(PointsActive(level), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(level.GetTargetPoint(), level.points[1]);
}

TEST_F(LevelTest, AReviveOpeningTargetsThePointAfterTheStoredRevivePoint) {
  struct Case {
    int stored;
    int target;
  };
  // The target is the stored index plus one: a stored 2 gives point 3, a stored 0 gives point 1,
  // the same as a fresh opening. Five points leave room for a target beyond the usual first check
  // point.
  for (const Case c : {Case{2, 3}, Case{1, 2}, Case{0, 1}}) {
    SCOPED_TRACE(c.stored);
    Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::Check, PointType::Check, PointType::Check,
                                          PointType::End});
    LevelController& controller = MakeController(world(), {&level});
    GameEntry::DataNode().Set(Constant::DataNode::ReLifePointIndex, c.stored);
    // The flag is used up by the opening: Open() reads the stored point because of it and leaves
    // it false, so a later opening starts afresh.
    level.IsReLife = true;
    // Clearing the log ties the message checked below to this round's opening.
    log.Clear();
    controller.Open();
    EXPECT_EQ(level.targetPointIndex, c.target);
    EXPECT_FALSE(level.IsReLife);
    EXPECT_TRUE(log.Contains("复活后的下一个点为：" + std::to_string(c.target)));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(level.points[i]->Object().ActiveSelf(), i == c.target) << i;
    world().Destroy(controller.Object());
    world().Destroy(level.Object());
    Step();
  }
}

TEST_F(LevelTest, PassingCheckPointsStoresTheRecordAndTheRevivePointThenTheEndCompletesTheLevel) {
  Level& level = MakeLevel(world(), 3, kCourse);
  player().CurrentLevel = 3;
  // The two null entries fill the places of levels 1 and 2, so that CurrentLevel 3 finds this
  // level; Open() has to step over them.
  MakeController(world(), {nullptr, nullptr, &level}).Open();

  DriveThrough(level, 1);
  // The record reads level, last point passed, then 1 once the level is complete: "3_1_0" here,
  // "3_3_1" after the end point.
  EXPECT_EQ(player().GetLevelStr(3), "3_1_0");
  EXPECT_EQ(RevivePoint(), 1);
  EXPECT_TRUE(log.Contains("存储复活点为1"));
  EXPECT_EQ(PointsActive(level), (std::vector<bool>{false, false, true, false}));

  DriveThrough(level, 2);
  EXPECT_EQ(player().GetLevelStr(3), "3_2_0");
  EXPECT_EQ(RevivePoint(), 2);
  EXPECT_EQ(PointsActive(level), (std::vector<bool>{false, false, false, true}));

  // Subscribed before the last drive. The announcement is queued, and the frames DriveThrough()
  // runs after the crossing deliver it before Count is read.
  ResultListener results(bus());
  DriveThrough(level, 3);
  EXPECT_TRUE(log.Contains("终点"));
  EXPECT_EQ(player().GetLevelStr(3), "3_3_1");
  EXPECT_EQ(RevivePoint(), 0);
  // After the end point the target is one past the last index, 3, so no point is the target any
  // more.
  EXPECT_EQ(level.targetPointIndex, 4);
  EXPECT_EQ(results.Count, 1);
}

TEST_F(LevelTest, OnlyTheVehicleBodyPassesAPoint) {
  Level& level = MakeLevel(world(), 1, kCourse);
  MakeController(world(), {&level}).Open();
  // Only the tag differs from a normal pass. The log line carries the object's name, "Vehicle", so
  // leaving is noted for any tag while the record and the target stay put.
  DriveThrough(level, 1, "Person");
  EXPECT_TRUE(log.Contains("离开点：Vehicle")) << "a point notes what leaves it";
  EXPECT_EQ(level.targetPointIndex, 1);
  EXPECT_EQ(player().GetLevelStr(1), "1_0_0");
  EXPECT_TRUE(level.points[1]->Object().ActiveSelf());
}

TEST_F(LevelTest, TheStartPointAnnouncesWhateverEntersAndDoesNothingElse) {
  Level& level = MakeLevel(world(), 1, kCourse);
  level.Object().SetActive(true);
  // An opening leaves the start point inactive, so this test uses no controller and switches on
  // the level and its point itself.
  level.points[0]->Object().SetActive(true);
  DriveThrough(level, 0, "Untagged");
  EXPECT_TRUE(log.Contains("起点"));
  EXPECT_EQ(player().GetLevelStr(1), "1_0_0");
}

TEST_F(LevelTest, ACheckPointThatIsTheLastPointHasNoSuccessorToActivate) {
  Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::Check});
  MakeController(world(), {&level}).Open();
  DriveThrough(level, 1);
  // With two points the target moves from 1 to 2, which equals the number of points, and
  // GetTargetPoint() answers null instead of reading past the end. The revive point is stored all
  // the same.
  EXPECT_EQ(level.targetPointIndex, 2);
  EXPECT_EQ(level.GetTargetPoint(), nullptr);
  EXPECT_EQ(RevivePoint(), 1);
}

TEST_F(LevelTest, TheEndPointUnlocksTheNextLevelOnlyFromTheNewestLevelOutsideChallengeMode) {
  struct Case {
    const char* mode;
    int newest;
    int expectedNewest;
  };
  // Passing the end of level 4 raises the newest level to 5 only when 4 was the newest. A player
  // already at 6 keeps 6, and in "Challenge" mode 4 stays 4.
  for (const Case c : {Case{"Surival", 4, 5}, Case{"Surival", 6, 6}, Case{"Challenge", 4, 4}}) {
    SCOPED_TRACE(std::string(c.mode) + " newest " + std::to_string(c.newest));
    Level& level = MakeLevel(world(), 4, kCourse);
    LevelController& controller = MakeController(world(), {nullptr, nullptr, nullptr, &level});
    player().SetCurrnetMode(c.mode);
    player().SetNewestLevel(c.newest);
    player().CurrentLevel = 4;
    controller.Open();
    // Opening activates point 1 only, so the end point is switched on by hand to reach it without
    // passing the points between.
    level.points[3]->Object().SetActive(true);
    log.Clear();
    DriveThrough(level, 3);
    EXPECT_EQ(player().NewestLevel(), c.expectedNewest);
    EXPECT_EQ(log.Contains("最远关卡5"), c.expectedNewest == 5);
    // The completion mark is set in all three cases, even where no level is unlocked.
    EXPECT_EQ(player().GetLevelStr(4).back(), '1');
    world().Destroy(controller.Object());
    world().Destroy(level.Object());
    Step();
  }
}

TEST_F(LevelTest, TheCurrentLevelIsTheOneThatWokeLastUntilItGoes) {
  Level& one = MakeLevel(world(), 1, kCourse);
  Level& two = MakeLevel(world(), 2, kCourse);
  one.Object().SetActive(true);
  EXPECT_EQ(Level::Instance(), &one);
  two.Object().SetActive(true);
  EXPECT_EQ(Level::Instance(), &two);
  // Switching a level off and on again does not make it current; only its first activation does.
  // That is why level two keeps the place here.
  one.Object().SetActive(false);
  one.Object().SetActive(true);
  EXPECT_EQ(Level::Instance(), &two) << "a second activation is not a first one";
  world().Destroy(two.Object());
  Step();
  // The place is not handed back: level one is still active, yet no level is current once level
  // two is destroyed.
  EXPECT_EQ(Level::Instance(), nullptr);
}

TEST_F(LevelTest, PointLookupsOutsideThePointsGiveNone) {
  Level& level = MakeLevel(world(), 1, kCourse);
  // The two indexes lie just outside the valid range of 0 to 3. The reverse lookup answers -1 for
  // a point it does not find.
  EXPECT_EQ(level.GetPoint(-1), nullptr);
  EXPECT_EQ(level.GetPoint(4), nullptr);
  EXPECT_EQ(level.GetPointIndex(level.points[2]), 2);
  EXPECT_EQ(level.GetPointIndex(nullptr), -1);
}

TEST_F(LevelTest, AWakingLevelTurnsItsDileiObjectsIntoMinesAndItsChilunObjectsIntoGears) {
  Level& level = MakeLevel(world(), 1, kCourse);
  SceneObject& group = world().CreateObject("Hazards", &level.Object());
  // The object sits three levels below the level, so the search has to go through all descendants
  // and not just direct children.
  SceneObject& nested = world().CreateObject("dilei (2)", &world().CreateObject("Deep", &group));
  nested.AddComponent<MeshFilter>()->SharedMesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
  nested.AddComponent<MeshCollider>();
  // It differs from a matching name in the case of its first letter, which must be enough to leave
  // it alone.
  SceneObject& lookalike = world().CreateObject("Dilei", &group);
  SceneObject& gear = world().CreateObject("chilun big", &group);

  // Waking the level is what arms its objects, so they all have to exist before this line.
  level.Object().SetActive(true);
  Step();

  // The random draw is not seeded here, so the mine may turn out present or absent; the checks
  // look only at components, which hold either way.
  ASSERT_NE(nested.GetComponent<Mine>(), nullptr);
  EXPECT_EQ(nested.GetComponent<MeshCollider>(), nullptr) << "the mesh-shaped volume goes";
  auto* capsule = nested.GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_TRUE(capsule->IsTrigger());
  EXPECT_FLOAT_EQ(capsule->Radius(), 0.15f);
  EXPECT_FLOAT_EQ(capsule->Height(), 0.6f);
  EXPECT_EQ(capsule->Direction(), CapsuleCollider::Z);
  EXPECT_EQ(capsule->Center(), Vec3::Zero());
  EXPECT_EQ(lookalike.GetComponent<Mine>(), nullptr);
  EXPECT_NE(gear.GetComponent<Gear>(), nullptr);
  EXPECT_FLOAT_EQ(gear.GetComponent<Gear>()->rotateSpeed, 50);
}

TEST_F(LevelTest, TheControllerServesTheSurvivalModeWhileItLives) {
  Level& level = MakeLevel(world(), 1, kCourse, {5, 0, 0});
  LevelController& controller = MakeController(world(), {&level});
  GameSceneAccess* access = GameSceneAccess::Current();
  ASSERT_NE(access, nullptr);
  access->OpenCurrentLevel();
  EXPECT_EQ(controller.activeLevel, &level);
  EXPECT_EQ(access->CheckPointCount(), 4);
  ASSERT_TRUE(access->CheckPointPosition(2).has_value());
  // The position is in world space: the level's origin at x = 5 plus two steps of -10 along Z.
  // Index 4, one past the last point, gives an empty result.
  EXPECT_EQ(*access->CheckPointPosition(2), (Vec3{5, 0, -20}));
  EXPECT_FALSE(access->CheckPointPosition(4).has_value());
  access->SetLevelRevive();
  EXPECT_TRUE(level.IsReLife);

  // The access and the controller's instance both last only as long as the controller, and are
  // checked after a frame has passed.
  world().Destroy(controller.Object());
  Step();
  EXPECT_EQ(GameSceneAccess::Current(), nullptr);
  EXPECT_EQ(LevelController::Instance(), nullptr);
}

}  // namespace
}  // namespace crash::test
