// The physics props of the set pieces: a hinge that pins a plank to the world, and a set piece
// that holds its props until the vehicle comes near and puts them back when its level opens.

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Hinge.h"
#include "levels/LevelParts.h"
#include "levels/LevelWorld.h"
#include "levels/SetPiece.h"

namespace crash::test {
namespace {

class SetPieceTest : public LevelWorld {
 protected:
  /// A 4 m plank along Z, 40 kg, falling under gravity.
  SceneObject& MakePlank(Vec3 position, SceneObject* parent = nullptr) {
    SceneObject& plank = world().CreateObject("Plank", parent);
    plank.GetNode().SetPosition(position);
    plank.AddComponent<BoxCollider>()->SetSize({1, 0.2f, 4});
    plank.AddComponent<RigidBody>()->SetMass(40);
    return plank;
  }
  /// The set piece's root with a trigger 6 m long around it.
  SetPiece& MakePiece(Vec3 position, bool hold, float delay, SceneObject* parent = nullptr) {
    SceneObject& root = world().CreateObject("Set Piece", parent);
    root.GetNode().SetPosition(position);
    auto* trigger = root.AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({4, 3, 6});
    auto* piece = root.AddComponent<SetPiece>();
    piece->holdUntilNear = hold;
    piece->releaseDelay = delay;
    return *piece;
  }
};

TEST_F(SetPieceTest, AHingedPlankTurnsAboutItsPivotAndStopsAtItsLimits) {
  struct Case {
    float lower, upper;
    float lowestEnd;  // metres below the pivot the free end may reach
    float reachedEnd; // metres below the pivot it must reach
  };
  // Pinned at one end, the plank swings down; limited to 20°, it stops at 4 sin 20° = 1.37 m.
  for (const Case c : {Case{0, 0, 4.05f, 3.0f}, Case{-20, 20, 1.5f, 1.2f}}) {
    SCOPED_TRACE(c.upper);
    SceneObject& plank = MakePlank({0, 10, 0});
    auto* hinge = plank.AddComponent<Hinge>();
    hinge->pivot = {0, 0, -2};
    hinge->lowerDegrees = c.lower;
    hinge->upperDegrees = c.upper;
    float lowest = 0;
    float pivotDrift = 0;
    for (int i = 0; i < 150; ++i) {
      Step();
      const Node& node = plank.GetNode();
      lowest = std::max(lowest, 10 - node.TransformPoint({0, 0, 2}).y);
      pivotDrift = std::max(pivotDrift, (node.TransformPoint({0, 0, -2}) - Vec3{0, 10, -2}).Length());
      EXPECT_NEAR(node.TransformDirection({1, 0, 0}).x, 1, 1e-3) << "it turns about its axis only";
    }
    EXPECT_TRUE(hinge->Joined());
    EXPECT_LT(pivotDrift, 0.05f);
    EXPECT_GT(lowest, c.reachedEnd);
    EXPECT_LT(lowest, c.lowestEnd);
    world().Destroy(plank);
    Step();
  }
}

TEST_F(SetPieceTest, AWaitingPieceHoldsItsPropsUntilTheVehicleEntersThenLetsThemGoAfterItsDelay) {
  SetPiece& piece = MakePiece({0, 5, 0}, true, 0.5f);
  SceneObject& plank = MakePlank({0, 5, 0}, &piece.Object());
  Step(20);
  EXPECT_FALSE(piece.Released());
  EXPECT_NEAR(plank.GetNode().Position().y, 5, 1e-4) << "held in the air";
  SceneObject& prop = MakeVehicle({0, 5, 2});
  prop.SetTag("Untagged");
  Step(40);
  EXPECT_FALSE(piece.Released()) << "only the vehicle lets it go";
  MakeVehicle({1.5f, 5, 2});
  Step(20);  // 0.4 s
  EXPECT_FALSE(piece.Released());
  EXPECT_NEAR(plank.GetNode().Position().y, 5, 1e-4);
  Step(10);
  EXPECT_TRUE(piece.Released());
  Step(25);
  EXPECT_LT(plank.GetNode().Position().y, 4.5f) << "let go, it falls";
}

TEST_F(SetPieceTest, OpeningTheLevelPutsKnockedPropsBackAtRestAndHoldsAWaitingPieceAgain) {
  Level& level = MakeLevel(world(), 1, {PointType::Start, PointType::Check, PointType::End});
  level.Object().SetActive(true);
  SetPiece& loose = MakePiece({0, 5, 0}, false, 0, &level.Object());
  SceneObject& crate = MakePlank({0, 5, 0}, &loose.Object());
  SetPiece& bridge = MakePiece({10, 5, 0}, true, 0, &level.Object());
  SceneObject& plank = MakePlank({10, 5, 0}, &bridge.Object());
  MakeVehicle({11.5f, 5, 0});
  Step(40);
  ASSERT_TRUE(bridge.Released());
  ASSERT_LT(crate.GetNode().Position().y, 4);
  ASSERT_LT(plank.GetNode().Position().y, 4);
  level.Init();
  for (SceneObject* prop : {&crate, &plank}) {
    EXPECT_LT((prop->GetNode().Position() - Vec3{prop == &crate ? 0.0f : 10.0f, 5, 0}).Length(), 1e-4);
    EXPECT_LT(prop->GetComponent<RigidBody>()->Velocity().Length(), 1e-4);
  }
  EXPECT_FALSE(bridge.Released());
  EXPECT_TRUE(loose.Released());
  Step(10);
  EXPECT_LT(crate.GetNode().Position().y, 5) << "a loose prop falls again at once";
  EXPECT_NEAR(plank.GetNode().Position().y, 5, 1e-4) << "the bridge waits again (the vehicle stays inside)";
}

}  // namespace
}  // namespace crash::test
