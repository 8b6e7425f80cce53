// The shipped set pieces in the game scene, with the real physics: every level has one of its
// own besides its crates, a seesaw tips under a vehicle, a bridge falls in behind a rider who has
// crossed it, a log rolls down at a rider who comes near, a beam keeps swinging, and reopening
// the level puts everything back.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "levels/FallZone.h"
#include "levels/Hinge.h"
#include "levels/SetPiece.h"
#include "scene/GameSceneWorld.h"

namespace crash::test {
namespace {

class SetPieceSceneTest : public GameSceneWorld {
 protected:
  void SetUp() override { LoadGameScene(); }

  SceneObject& Piece(Level& level, const std::string& name) {
    SceneObject* piece = level.Object().FindChild("SetPieces")->FindChild(name);
    EXPECT_NE(piece, nullptr) << name;
    return *piece;
  }
  /// A 300 kg stand-in vehicle (a bicycle with its rider weighs about that) under gravity.
  SceneObject& HeavyVehicle(Vec3 at) {
    SceneObject& vehicle = MakeVehicle(at, true);
    vehicle.GetComponent<RigidBody>()->SetMass(300);
    return vehicle;
  }
};

TEST_F(SetPieceSceneTest, EveryLevelHasAFallBesideItsRoadAndASetPieceOfItsOwnBesidesItsCrates) {
  std::set<std::string> kinds;
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    Level& level = Open(n);
    Step();
    EXPECT_EQ(level.Object().GetComponentsInChildren<FallZone>().size(), 1u);
    int own = 0;
    for (SceneObject* piece : level.Object().FindChild("SetPieces")->Children()) {
      const std::string kind = piece->Name().substr(0, piece->Name().find(' '));
      if (kind != "Crate") ++own;
      kinds.insert(kind);
    }
    EXPECT_GE(own, 1);
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"Beam", "Bridge", "Crate", "Log", "Seesaw"}));
}

TEST_F(SetPieceSceneTest, ASeesawTipsUnderAVehiclePastItsPivotAndIsLevelledAgainWhenTheLevelOpens) {
  Level& level = Open(1);
  Step();
  SceneObject& plank = *Piece(level, "Seesaw 1").FindChild("Plank");
  const Node& node = plank.GetNode();
  const auto farEndLow = [&] { return node.TransformPoint({0, 0, -4}).y < node.TransformPoint({0, 0, 4}).y; };
  Step(50);
  EXPECT_FALSE(farEndLow()) << "it rests on its near end";
  EXPECT_TRUE(plank.GetComponent<Hinge>()->Joined());
  SceneObject& vehicle = HeavyVehicle(node.TransformPoint({0, 1.0f, -2.5f}));
  Step(100);
  EXPECT_TRUE(farEndLow()) << "the vehicle's weight past the pivot tips it";
  world().Destroy(vehicle);
  Step();
  level.Init();
  Step();
  EXPECT_FALSE(farEndLow());
}

TEST_F(SetPieceSceneTest, ABridgeFallsInBehindARiderWhoKeepsGoingAndUnderOneWhoStops) {
  Level& level = Open(3);
  Step();
  SceneObject& bridge = Piece(level, "Bridge 1");
  SceneObject& deck = *bridge.FindChild("Deck");
  const float top = bridge.GetNode().Position().y;
  // Across at 6 m/s along the course (-Z of the bridge), sliding on the deck.
  SceneObject& rider = HeavyVehicle(bridge.GetNode().TransformPoint({0, 0.5f, 1.5f}));
  const Vec3 across = bridge.GetNode().TransformDirection({0, 0, -6});
  float lowest = 1e9f;
  for (int i = 0; i < 75; ++i) {
    rider.GetComponent<RigidBody>()->SetVelocity(across + Vec3{0, rider.GetComponent<RigidBody>()->Velocity().y, 0});
    Step();
    lowest = std::min(lowest, rider.GetNode().Position().y);
  }
  EXPECT_GT(lowest, top) << "the rider crossed before the deck went";
  Step(100);
  EXPECT_LT(deck.GetNode().Position().y, top - 1) << "and it fell in behind";
  world().Destroy(rider);
  Step();
  level.Init();
  Step();
  EXPECT_NEAR(deck.GetNode().Position().y, top - 0.125f, 0.01f);
  SceneObject& stopped = HeavyVehicle(deck.GetNode().Position() + Vec3{0, 0.6f, 0});
  Step(150);
  EXPECT_LT(stopped.GetNode().Position().y, top - 2) << "a rider who stops on it falls with it";
}

TEST_F(SetPieceSceneTest, ALogWaitsUpItsRiseUntilARiderComesNearThenRollsDownAtThem) {
  Level& level = Open(2);
  Step();
  SceneObject& log = Piece(level, "Log 1");
  SceneObject& wood = *log.FindChild("Wood");
  const Vec3 start = wood.GetNode().LocalPosition();
  Step(100);
  EXPECT_LT(Distance(wood.GetNode().LocalPosition(), start), 0.01f) << "it waits";
  HeavyVehicle(log.GetNode().TransformPoint({3, 3, 25})).GetComponent<RigidBody>()->SetUseGravity(false);
  Step(150);
  const Vec3 moved = wood.GetNode().LocalPosition() - start;
  EXPECT_GT(moved.z, 3) << "it rolled back down the course, towards the rider";
  EXPECT_LT(moved.y, -0.3f) << "down the rise";
}

TEST_F(SetPieceSceneTest, ABeamSwingsOnAcrossItsSideOfTheRoad) {
  Level& level = Open(4);
  Step();
  SceneObject& swing = *Piece(level, "Beam 1").FindChild("Swing");
  float widest = 0;
  for (int i = 0; i < 60 * 50; ++i) {  // a minute
    Step();
    if (i > 50 * 50) widest = std::max(widest, std::fabs(swing.GetNode().LocalEulerAngles().z > 180
                                                               ? swing.GetNode().LocalEulerAngles().z - 360
                                                               : swing.GetNode().LocalEulerAngles().z));
  }
  EXPECT_GT(widest, 30) << "still swinging a minute on";
  EXPECT_LT(widest, 40);
}

}  // namespace
}  // namespace crash::test
