// Mines: presence drawn through the engine RNG, the armed parts, and what a hit by the vehicle
// body or a rider body part does.

#include <gtest/gtest.h>

#include "levels/LevelParts.h"
#include "levels/LevelWorld.h"
#include "levels/Mine.h"
#include "platform/engine/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBodyConstraints.h"

namespace crash::test {
namespace {

// Wakes levels holding objects named "dilei", which become mines, then puts bodies into them and
// checks the hit events, the log and the resulting speeds. Whether a mine is present comes from a
// random draw as its level wakes, so the order is fixed: build the level and its objects, seed the
// generator, activate the level, step a frame. Bodies come last, since a mine set off by the
// vehicle is destroyed and references to it no longer hold.
class MineTest : public LevelWorld {
 protected:
  /// Seeds the engine RNG so that the next presence draw gives `present`.
  static void SeedPresence(bool present) {
    // Range(0, 2) gives 0 or 1, and 1 means present. The loop tries seeds from 1 upwards until the
    // first number drawn is the wanted one.
    for (std::uint32_t seed = 1;; ++seed) {
      Random::InitState(seed);
      if ((Random::Range(0, 2) == 1) == present) {
        // The trial has already used up the first number, so the same seed is set again; otherwise
        // the mine would get the second one.
        Random::InitState(seed);
        return;
      }
    }
  }

  /// A level holding one mine at `position`, woken and started (present unless told otherwise).
  SceneObject& MakeMine(Vec3 position, bool present = true) {
    // The end point is there to complete the course; the mine alone matters. It is added while the
    // level is still inactive, because waking the level is what arms it.
    Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::End});
    SceneObject& mine = world().CreateObject("dilei", &level.Object());
    mine.GetNode().SetPosition(position);
    // Seeded directly before the activation, so that no other draw can come between and take the
    // chosen number.
    SeedPresence(present);
    level.Object().SetActive(true);
    Step();
    return mine;
  }
};

TEST_F(MineTest, AboutHalfTheMinesArePresentOverManyLoads) {
  int present = 0;
  constexpr int kLoads = 400;
  // Each load has its own fixed seed, so the count is the same on every run and the test cannot
  // fail by chance.
  for (int seed = 1; seed <= kLoads; ++seed) {
    Random::InitState(static_cast<std::uint32_t>(seed));
    Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::End});
    SceneObject& mine = world().CreateObject("dilei", &level.Object());
    level.Object().SetActive(true);
    Step();
    present += mine.ActiveSelf() ? 1 : 0;
    world().Destroy(level.Object());
    Step();
  }
  // With 400 loads the count has to lie above 160 and below 240.
  EXPECT_GT(present, kLoads * 40 / 100);
  EXPECT_LT(present, kLoads * 60 / 100);
}

TEST_F(MineTest, APresentMineArmsItsActParts) {
  Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::End});
  SceneObject& mine = world().CreateObject("dilei", &level.Object());
  SceneObject& lamp = world().CreateObject("dileiACT Lamp", &world().CreateObject("Body", &mine));
  lamp.SetActive(false);
  // This chooses only the first draw, the mine's own. The lamp draws later from the same sequence,
  // so a change in the number or order of draws changes what the lamp gets.
  SeedPresence(true);
  level.Object().SetActive(true);
  Step();
  EXPECT_TRUE(mine.ActiveSelf());
  EXPECT_TRUE(lamp.ActiveSelf());
  EXPECT_NE(lamp.GetComponent<Mine>(), nullptr) << "an armed part is a mine of its own";
}

TEST_F(MineTest, AnArmedPartDrawsItsOwnPresenceAndStaysAbsentWhenItDrawsZero) {
  // Activated by its present parent, the part draws for itself; one that draws 0 must not come
  // back through its own "dileiACT" name.
  int parents = 0, parts = 0;
  for (int seed = 1; seed <= 400; ++seed) {
    Random::InitState(static_cast<std::uint32_t>(seed));
    Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::End});
    SceneObject& mine = world().CreateObject("dilei", &level.Object());
    SceneObject& lamp = world().CreateObject("dileiACT Lamp", &mine);
    lamp.SetActive(false);
    level.Object().SetActive(true);
    Step();
    // Only a present mine activates its part, so loads with an absent mine say nothing about the
    // part's own draw and are left out.
    if (mine.ActiveSelf()) {
      ++parents;
      parts += lamp.ActiveSelf() ? 1 : 0;
    }
    world().Destroy(level.Object());
    Step();
  }
  // Makes sure the shares below rest on a fair number of loads. For 200 present mines, the count
  // of present parts would have to lie above 70 and below 130.
  ASSERT_GT(parents, 100);
  EXPECT_GT(parts, parents * 35 / 100);
  EXPECT_LT(parts, parents * 65 / 100);
}

TEST_F(MineTest, TheVehicleSetsItOffAnnouncesTheHitBlowsTheBodyAwayAndRemovesTheMine) {
  SceneObject& mine = MakeMine({0, 0.3f, 0});
  // The id and the sender's address are taken now, because the hit destroys the mine. Afterwards
  // the id can be looked up and the address compared without touching the object.
  const ObjectId mineId = mine.Id();
  const void* sender = mine.GetComponent<Mine>();
  HitListener hits(bus());
  SceneObject& vehicle = MakeVehicle({0, 0.5f, 3});
  // The front of the 2 m box starts at z = 2 and the mine reaches about 0.3 m from its centre. At
  // 5 m/s the 1.7 m between them take about 0.34 s, or 17 of the 40 steps below.
  vehicle.GetComponent<RigidBody>()->SetVelocity({0, 0, -5});
  log.Clear();
  Step(40);

  ASSERT_EQ(hits.Count(), 1);
  EXPECT_EQ(hits.Senders.front(), sender) << "sent by the mine";
  EXPECT_EQ(world().FindObject(mineId), nullptr) << "the mine is gone";
  const std::vector<std::string> expected = {"Bullet命中Player", "地雷失败", "Bullet爆炸"};
  std::vector<std::string> lines;
  // Keeps only the three expected messages, in the order they were logged. Other messages do not
  // matter, but a repeated, absent or misplaced one fails the comparison.
  for (const LogEntry& e : log.Entries())
    for (const std::string& text : expected)
      if (e.Message == text) lines.push_back(text);
  EXPECT_EQ(lines, expected);
  // The vehicle came in at 5 m/s, so a speed above 8 has to come from the blast.
  EXPECT_GT(vehicle.GetComponent<RigidBody>()->Velocity().Length(), 8) << "blown away, not nudged";
}

TEST_F(MineTest, AHeldVehicleBodyIsReleasedAndBlownAway) {
  MakeMine({0, 0.3f, 0});
  SceneObject& vehicle = MakeVehicle({0, 0.5f, 0.8f});
  auto* body = vehicle.GetComponent<RigidBody>();
  // A kinematic or fully frozen body would not be moved by the blast, so the mine has to lift both
  // holds first. Gravity, off in MakeVehicle(), is switched on as well.
  body->SetIsKinematic(true);
  body->SetConstraints(RigidBodyConstraints::FreezeAll);
  vehicle.GetNode().SetPosition({0, 0.5f, 0.5f});  // moved into the mine
  Step(3);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->UseGravity());
  EXPECT_EQ(body->Constraints(), RigidBodyConstraints::None);
  EXPECT_GT(body->Velocity().Length(), 8);
}

TEST_F(MineTest, ARiderBodyPartIsBlownAwayAndTheMineStaysArmed) {
  SceneObject& mine = MakeMine({0, 0.3f, 0});
  HitListener hits(bus());
  SceneObject& limb = MakeRiderPart({0, 0.3f, 0.6f});
  // At z = 0.6 the 0.2 m sphere ends at 0.4, clear of the mine's reach of about 0.3; at 0.25 it
  // overlaps.
  limb.GetNode().SetPosition({0, 0.3f, 0.25f});
  Step(3);
  auto* body = limb.GetComponent<RigidBody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->UseGravity());
  EXPECT_GT(body->Velocity().Length(), 5);
  // A rider part gets the blast but no hit is announced, and the mine is left in place, unlike
  // with the vehicle.
  EXPECT_EQ(hits.Count(), 0);
  EXPECT_TRUE(log.Contains("Bullet爆炸"));
  EXPECT_FALSE(mine.IsDestroyRequested());
}

TEST_F(MineTest, TwoMinesTouchedInOneStepBothGoOff) {
  Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::End});
  SceneObject& left = world().CreateObject("dilei (1)", &level.Object());
  SceneObject& right = world().CreateObject("dilei (2)", &level.Object());
  left.GetNode().SetPosition({-0.3f, 0.3f, 0});
  right.GetNode().SetPosition({0.3f, 0.3f, 0});
  // Both present: draw until two 1s come in a row.
  for (std::uint32_t seed = 1;; ++seed) {
    // SeedPresence() settles one draw only. Here both mines draw, so the seed must give 1 twice in
    // a row, and it is set again before the level wakes.
    Random::InitState(seed);
    if (Random::Range(0, 2) == 1 && Random::Range(0, 2) == 1) {
      Random::InitState(seed);
      break;
    }
  }
  level.Object().SetActive(true);
  Step();
  ASSERT_TRUE(left.ActiveSelf() && right.ActiveSelf());
  const ObjectId ids[] = {left.Id(), right.Id()};
  HitListener hits(bus());
  SceneObject& vehicle = MakeVehicle({0, 0.5f, 3});
  // The box is 1 m wide and covers x from -0.5 to 0.5, so both mines at ±0.3 are touched in the
  // same step; one going off must not spare the other.
  vehicle.GetNode().SetPosition({0, 0.5f, 0});
  Step(2);
  EXPECT_EQ(hits.Count(), 2);
  for (ObjectId id : ids) EXPECT_EQ(world().FindObject(id), nullptr);
}

TEST_F(MineTest, OtherObjectsPassWithoutEffect) {
  SceneObject& mine = MakeMine({0, 0.3f, 0});
  HitListener hits(bus());
  SceneObject& crate = MakeVehicle({0, 0.5f, 0});
  // The same body in the same place as a vehicle that would set the mine off; only the tag is
  // different. Gravity is off, so any speed would come from a blast.
  crate.SetTag("Untagged");
  Step(3);
  EXPECT_EQ(hits.Count(), 0);
  EXPECT_FALSE(mine.IsDestroyRequested());
  EXPECT_LT(crate.GetComponent<RigidBody>()->Velocity().Length(), 0.1f);
}

TEST_F(MineTest, TheBlastCatchesTheNearestBodyAboveTheCollider) {
  SceneObject& mine = MakeMine({0, 0.3f, 0});
  const ObjectId mineId = mine.Id();
  HitListener hits(bus());
  // The "Player" collider sits on a child that has no body of its own.
  SceneObject& carrier = MakeVehicle({0, 0.5f, 3});
  carrier.SetTag("Untagged");
  // The carrier's own box is made small and lifted to 2 m above its origin, so that only the shell
  // below can touch the mine.
  carrier.GetComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
  carrier.GetComponent<BoxCollider>()->SetCenter({0, 2, 0});
  SceneObject& shell = world().CreateObject("Shell", &carrier);
  shell.SetTag("Player");
  shell.AddComponent<BoxCollider>()->SetSize({1, 0.6f, 1});
  carrier.GetNode().SetPosition({0, 0.5f, 0});
  Step(3);
  EXPECT_EQ(hits.Count(), 1);
  EXPECT_EQ(world().FindObject(mineId), nullptr);
  // The speed is read from the carrier: the blast has to climb from the touched shell to the first
  // parent with a body.
  EXPECT_GT(carrier.GetComponent<RigidBody>()->Velocity().Length(), 8);
}

}  // namespace
}  // namespace crash::test
