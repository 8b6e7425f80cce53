#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace crash::test {
namespace {

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, BallFallingThroughBoxEntersOnceStaysWhileInsideExitsOnce) {
  SceneObject& zone = StaticBox("Zone", {0, 0, 0}, {2, 1, 2}, true);
  SceneObject& ball = Ball("Ball", {0, 3, 0}, 0.25f);
  ContactRecorder& zoneLog = Record(zone, "zone");
  Record(ball, "ball");
  std::vector<float> heightAtCall;
  zoneLog.Hook = [&](ContactRecorder&, const std::string&, Collider&) { heightAtCall.push_back(ball.GetNode().Position().y); };

  Step(80);

  EXPECT_EQ(Count("zone TriggerEnter Ball"), 1);
  EXPECT_EQ(Count("zone TriggerExit Ball"), 1);
  EXPECT_EQ(Count("ball TriggerEnter Zone"), 1);
  EXPECT_EQ(Count("ball TriggerExit Zone"), 1);
  const int stays = Count("zone TriggerStay Ball");
  EXPECT_GE(stays, 5);
  EXPECT_EQ(Count("ball TriggerStay Zone"), stays);
  ASSERT_EQ(zoneLog.Steps.size(), static_cast<std::size_t>(stays + 2));
  // One report per step, in unbroken order: enter, stays, exit.
  for (std::size_t i = 1; i < zoneLog.Steps.size(); ++i) EXPECT_EQ(zoneLog.Steps[i], zoneLog.Steps[i - 1] + 1);
  // The collider made first hears first.
  EXPECT_EQ(calls.front(), "zone TriggerEnter Ball");
  EXPECT_EQ(calls[1], "ball TriggerEnter Zone");
  // The overlap is judged on the pose the step started from, so the report comes after the
  // first step that ends overlapping, and no later than the next (a step falls < 0.15 m here).
  EXPECT_LT(heightAtCall.front(), 0.5f + 0.25f);
  EXPECT_GT(heightAtCall.front(), 0.5f + 0.25f - 0.3f);
  EXPECT_LT(heightAtCall.back(), -0.5f - 0.25f);
  // A trigger pushes nothing: the ball falls freely.
  EXPECT_NEAR(ball.GetComponent<RigidBody>()->Velocity().y, -9.81f * 80 * Time::kFixedDeltaTime, 0.05f);
}

TEST_F(TriggerTest, TriggerOnMovingKinematicBodyFindsSleepingBody) {
  SceneObject& sweeper = StaticBox("Sweeper", {-3, 0, 0}, {1, 1, 1}, true);
  auto* body = sweeper.AddComponent<RigidBody>();
  body->SetIsKinematic(true);
  SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.25f, false);
  ball.GetComponent<RigidBody>()->Sleep();
  Record(sweeper, "sweeper");
  Record(ball, "ball");

  for (int i = 1; i <= 24; ++i) {
    body->MovePosition({-3.0f + 0.25f * static_cast<float>(i), 0, 0});
    Step();
  }

  EXPECT_EQ(Count("sweeper TriggerEnter Ball"), 1);
  EXPECT_EQ(Count("sweeper TriggerExit Ball"), 1);
  EXPECT_EQ(Count("ball TriggerEnter Sweeper"), 1);
  EXPECT_GE(Count("sweeper TriggerStay Ball"), 3);
  EXPECT_NEAR(sweeper.GetNode().Position().x, 3.0f, 1e-5f);
  EXPECT_EQ(ball.GetNode().Position(), Vec3(0, 0, 0));
}

TEST_F(TriggerTest, StaticTriggerTurnsWithItsNode) {
  // A gear's blade: a bar trigger on a pivot turned from code, with no rigid body.
  SceneObject& pivot = world.CreateObject("Pivot");
  StaticBox("Blade", {2, 0, 0}, {4, 0.2f, 0.2f}, true, &pivot);
  SceneObject& ball = Ball("Ball", {0, 2, 0}, 0.2f, false);
  ball.GetComponent<RigidBody>()->Sleep();
  Record(ball, "ball");

  std::vector<int> enterAngles;
  for (int angle = 10; angle <= 180; angle += 10) {
    pivot.GetNode().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
    Step();
    if (!calls.empty() && calls.back() == "ball TriggerEnter Blade") enterAngles.push_back(angle);
  }

  ASSERT_EQ(enterAngles.size(), 1u);
  // The blade (half width 0.1) meets the ball (radius 0.2 at 2 m) within about 9 degrees of 90.
  EXPECT_GE(enterAngles.front(), 80);
  EXPECT_LE(enterAngles.front(), 100);
  EXPECT_EQ(Count("ball TriggerExit Blade"), 1);
}

TEST_F(TriggerTest, TriggerThatDestroysItselfOnEnterReportsNothingMore) {
  SceneObject& mineA = StaticBox("MineA", {0, 0, 0}, {1, 1, 1}, true);
  SceneObject& mineB = StaticBox("MineB", {0, 0, 0}, {1, 1, 1}, true);
  for (SceneObject* mine : {&mineA, &mineB})
    Record(*mine, mine->Name()).Hook = [this](ContactRecorder& r, const std::string& kind, Collider&) {
      if (kind == "TriggerEnter") world.Destroy(r.Object());
    };
  SceneObject& ball = Ball("Ball", {0, 2, 0}, 0.25f);
  Record(ball, "ball");
  const ObjectId a = mineA.Id(), b = mineB.Id();

  Step(60);

  // Both mines touched in the same step each fire once and are gone.
  EXPECT_EQ(Count("MineA TriggerEnter Ball"), 1);
  EXPECT_EQ(Count("MineB TriggerEnter Ball"), 1);
  EXPECT_EQ(world.FindObject(a), nullptr);
  EXPECT_EQ(world.FindObject(b), nullptr);
  for (const std::string& call : calls) {
    EXPECT_EQ(call.find("Stay"), std::string::npos) << call;
    EXPECT_EQ(call.find("Exit"), std::string::npos) << call;
  }
  EXPECT_LT(ball.GetNode().Position().y, -5.0f);
}

TEST_F(TriggerTest, DestroyingTheEnteringObjectAndAddingBodiesInsideCallbacks) {
  SceneObject& zone = StaticBox("Zone", {0, 0, 0}, {2, 1, 2}, true);
  SceneObject* spawned = nullptr;
  Record(zone, "zone").Hook = [&](ContactRecorder&, const std::string& kind, Collider& other) {
    if (kind != "TriggerEnter") return;
    world.Destroy(other.Object());
    spawned = &Ball("Spawned", {5, 3, 0}, 0.25f);
  };
  SceneObject& ball = Ball("Ball", {0, 2, 0}, 0.25f);
  const ObjectId ballId = ball.Id();

  Step(40);

  EXPECT_EQ(calls, std::vector<std::string>{"zone TriggerEnter Ball"});
  EXPECT_EQ(world.FindObject(ballId), nullptr);
  ASSERT_NE(spawned, nullptr);
  EXPECT_LT(spawned->GetNode().Position().y, 2.9f);  // the body added mid-callback falls
}

TEST_F(TriggerTest, DisabledColliderStopsReportingWithOneExitAndReentersWhenEnabled) {
  SceneObject& zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.25f, false);
  Record(zone, "zone");
  Record(ball, "ball");
  auto* sphere = ball.GetComponent<SphereCollider>();

  Step(3);
  EXPECT_EQ(Count("zone TriggerEnter Ball"), 1);
  EXPECT_EQ(Count("zone TriggerStay Ball"), 2);

  sphere->SetEnabled(false);
  calls.clear();
  Step(3);
  // The ball's object is still active, so its own components hear the exit as well.
  EXPECT_EQ(calls, (std::vector<std::string>{"zone TriggerExit Ball", "ball TriggerExit Zone"}));
  EXPECT_FALSE(sphere->IsInSimulation());

  sphere->SetEnabled(true);
  calls.clear();
  Step(1);
  EXPECT_EQ(Count("zone TriggerEnter Ball"), 1);

  ball.SetActive(false);
  calls.clear();
  Step(3);
  EXPECT_EQ(calls, std::vector<std::string>{"zone TriggerExit Ball"});
}

TEST_F(TriggerTest, ObjectDeactivatedInsideACallbackMissesTheRestOfThatStep) {
  // Two zones touched in the same step; whichever hears first hides the ball (as a finish line
  // hides the vehicle). The other zone never hears of it; the first hears the exit next step.
  std::string first;
  for (const char* name : {"ZoneA", "ZoneB"})
    Record(StaticBox(name, {0, 0, 0}, {2, 2, 2}, true), name).Hook = [&](ContactRecorder& r, const std::string& kind, Collider& other) {
      if (kind != "TriggerEnter") return;
      first = r.Label;
      other.Object().SetActive(false);
    };
  Ball("Ball", {0, 0, 0}, 0.25f, false);

  Step(3);

  ASSERT_FALSE(first.empty());
  EXPECT_EQ(calls, (std::vector<std::string>{first + " TriggerEnter Ball", first + " TriggerExit Ball"}));
}

TEST_F(TriggerTest, DestroyedColliderLeavesWithoutAnExit) {
  SceneObject& zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
  SceneObject& ball = Ball("Ball", {0, 0, 0}, 0.25f, false);
  Record(zone, "zone");
  Step(2);
  world.Destroy(*ball.GetComponent<SphereCollider>());
  calls.clear();
  Step(3);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ball.GetComponent<SphereCollider>(), nullptr);
  EXPECT_TRUE(ball.GetComponent<RigidBody>()->AttachedColliders().empty());
}

TEST_F(TriggerTest, TriggersStayOffStaticGeometryAndIgnoredLayers) {
  Ground();
  Record(StaticBox("StaticZone", {0, 0, 0}, {2, 2, 2}, true), "static");
  SceneObject& carried = StaticBox("CarriedZone", {0, 0.5f, 0}, {1, 1, 1}, true);
  carried.AddComponent<RigidBody>()->SetUseGravity(false);
  SceneObject& ghost = Ball("Ghost", {0, 0, 0}, 0.25f, false);
  ghost.SetLayer(9);
  physics.IgnoreLayerCollision(0, 9);
  Record(carried, "carried");
  Record(ghost, "ghost");

  Step(5);

  // The carried trigger has a body, so it meets the static trigger and the ground (a ground
  // sensor); the static trigger, overlapping the ground as well, never hears of it.
  EXPECT_EQ(Count("carried TriggerEnter StaticZone"), 1);
  EXPECT_EQ(Count("carried TriggerEnter Ground"), 1);
  EXPECT_EQ(Count("static TriggerEnter Ground"), 0);
  EXPECT_EQ(Count("ghost TriggerEnter StaticZone"), 0);
  EXPECT_EQ(Count("ghost TriggerEnter CarriedZone"), 0);
}

TEST_F(TriggerTest, ChildTriggerReportsToItsObjectAndToTheBodyObject) {
  SceneObject& chair = world.CreateObject("Chair");
  chair.AddComponent<RigidBody>()->SetUseGravity(false);
  chair.AddComponent<BoxCollider>();
  SceneObject& sensor = StaticBox("Sensor", {0, -1, 0}, {1, 0.5f, 1}, true, &chair);
  Record(chair, "chair");
  Record(sensor, "sensor");
  SceneObject& rock = Ball("Rock", {0, -1, 0}, 0.2f, false);

  Step(2);

  EXPECT_EQ(Count("chair TriggerEnter Rock"), 1);
  EXPECT_EQ(Count("sensor TriggerEnter Rock"), 1);
  EXPECT_EQ(Count("chair TriggerStay Rock"), 1);
  EXPECT_EQ(sensor.GetComponent<Collider>()->AttachedRigidBody(), chair.GetComponent<RigidBody>());
  EXPECT_EQ(rock.GetNode().Position(), Vec3(0, -1, 0));
}

}  // namespace
}  // namespace crash::test
