/*
 * Checks what happens when bodies touch: which objects are told, in what order and with which
 * contact details, which colliders belong to which body, and which pairs pass through each other.
 * Each test builds a scene with the fixture's helpers and steps the world one fixed step at a
 * time. It then compares resting heights, ownership queries and the lines that the recorders add
 * to the shared list of calls. Resting heights are half an object's vertical extent, as the
 * ground's top is at y = 0.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace crash::test {
namespace {

class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, BoxLandingOnGroundReportsEnterStaysAndExitWithContactDetails) {
  Ground();
  SceneObject& box = world.CreateObject("Box");
  box.GetNode().SetPosition({0, 2, 0});
  box.AddComponent<BoxCollider>();
  box.AddComponent<RigidBody>()->SetMass(2);
  ContactRecorder& boxLog = Record(box, "box");
  // Both sides are recorded, because each object gets its own report of the same contact.
  Record(*world.Find("Ground"), "ground");

  Step(60);

  EXPECT_EQ(Count("box CollisionEnter Ground"), 1);
  EXPECT_EQ(Count("ground CollisionEnter Box"), 1);
  EXPECT_GT(Count("box CollisionStay Ground"), 10);
  EXPECT_EQ(Count("box CollisionExit Ground"), 0);
  EXPECT_NEAR(box.GetNode().Position().y, 0.5f, 0.02f);

  // The recorder keeps a copy of every report in order, so the first is the enter and the last is
  // the latest stay. Own and Other are seen from the box; OtherBody is null because the ground has
  // no body.
  const Collision& enter = boxLog.Collisions.front();
  EXPECT_EQ(enter.Own, box.GetComponent<Collider>());
  EXPECT_EQ(enter.Other, world.Find("Ground")->GetComponent<Collider>());
  EXPECT_EQ(enter.OtherBody, nullptr);
  ASSERT_FALSE(enter.Contacts.empty());
  for (const ContactPoint& contact : enter.Contacts) {
    EXPECT_NEAR(contact.Normal.y, 1.0f, 1e-3f);  // from the ground towards the box
    EXPECT_NEAR(contact.Point.y, 0.0f, 0.1f);
  }
  // Fell 1.5 m: about 5.4 m/s at impact, measured before the step that stopped it.
  EXPECT_NEAR(enter.RelativeVelocity.y, -std::sqrt(2 * 9.81f * 1.5f), 0.4f);
  EXPECT_GT(enter.Impulse.y, 0.0f);
  // Resting: the ground carries the box's weight, m g dt per step.
  EXPECT_NEAR(boxLog.Collisions.back().Impulse.y, 2 * 9.81f * Time::kFixedDeltaTime, 0.05f);

  // Moves the box out of contact at once. The calls are cleared first so that the list holds just
  // the exits, and the exact comparison also fixes their order, the ground's before the box's.
  box.GetComponent<RigidBody>()->SetPosition({0, 5, 0});
  calls.clear();
  Step(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"ground CollisionExit Box", "box CollisionExit Ground"}));
}

TEST_F(CollisionTest, ChildCollidersFormTheBodyAndReportToBothObjects) {
  Ground();
  SceneObject& cart = world.CreateObject("Cart");
  cart.GetNode().SetPosition({0, 3, 0});
  auto* body = cart.AddComponent<RigidBody>();
  // Two wheels below the root, which has no collider of its own.
  SceneObject& left = StaticBox("Left", {-1, -0.5f, 0}, {0.5f, 0.5f, 0.5f}, false, &cart);
  SceneObject& right = StaticBox("Right", {1, -0.5f, 0}, {0.5f, 0.5f, 0.5f}, false, &cart);
  // A child of the left wheel with no offset, so it lies inside that wheel. Its underside stays
  // 0.2 m above the ground, which is why the cart below counts two enters and not three.
  SceneObject& axle = world.CreateObject("Axle", &left);
  auto* axleBox = axle.AddComponent<BoxCollider>();
  axleBox->SetSize({0.1f, 0.1f, 0.1f});
  Record(cart, "cart");
  Record(left, "left");

  Step(100);

  EXPECT_EQ(left.GetComponent<Collider>()->AttachedRigidBody(), body);
  EXPECT_EQ(axleBox->AttachedRigidBody(), body);  // found on the grandparent
  EXPECT_EQ(body->AttachedColliders().size(), 3u);
  // Resting on the wheels: the root sits 0.5 + 0.25 above the ground.
  EXPECT_NEAR(cart.GetNode().Position().y, 0.75f, 0.02f);
  EXPECT_NEAR(right.GetNode().Position().y, 0.25f, 0.02f);
  EXPECT_EQ(Count("left CollisionEnter Ground"), 1);
  EXPECT_EQ(Count("cart CollisionEnter Ground"), 2);  // once per touching wheel
  EXPECT_EQ(Count("cart CollisionExit Ground"), 0);
  // Mass follows volume: the wheels (0.125 m³ each) and the axle (0.001 m³) under the left one.
  EXPECT_NEAR(body->CenterOfMass().x, -0.001f / 0.251f, 1e-5f);
  EXPECT_NEAR(body->CenterOfMass().y, -0.5f, 0.01f);
}

TEST_F(CollisionTest, NestedBodyTakesItsOwnSubtree) {
  SceneObject& outer = world.CreateObject("Outer");
  auto* outerBody = outer.AddComponent<RigidBody>();
  outer.AddComponent<BoxCollider>();
  SceneObject& inner = StaticBox("Inner", {0, 2, 0}, {1, 1, 1}, false, &outer);
  auto* innerBody = inner.AddComponent<RigidBody>();
  SceneObject& leaf = StaticBox("Leaf", {0, 1, 0}, {1, 1, 1}, false, &inner);

  // A collider belongs to the nearest body at or above it in the hierarchy, so the leaf goes to
  // Inner and not to Outer.
  EXPECT_EQ(leaf.GetComponent<Collider>()->AttachedRigidBody(), innerBody);
  EXPECT_EQ(outer.GetComponent<Collider>()->AttachedRigidBody(), outerBody);
  // A disabled body no longer counts in that search, and the leaf falls to the next one up. The
  // answer changes at once, before any step.
  innerBody->SetEnabled(false);
  EXPECT_EQ(leaf.GetComponent<Collider>()->AttachedRigidBody(), outerBody);
  Step(1);
  // After the step the outer body holds all three boxes: its own, Inner's and Leaf's.
  EXPECT_EQ(outerBody->AttachedColliders().size(), 3u);
}

TEST_F(CollisionTest, ReparentingMovesCollidersBetweenBodies) {
  Ground();
  SceneObject& car = world.CreateObject("Car");
  car.GetNode().SetPosition({0, 0.5f, 0});
  car.AddComponent<BoxCollider>();
  auto* carBody = car.AddComponent<RigidBody>();
  SceneObject& rider = StaticBox("Rider", {0, 1, 0}, {0.5f, 1, 0.5f}, false, &car);
  Step(2);
  EXPECT_EQ(carBody->AttachedColliders().size(), 2u);

  // The rider falls off: out from under the car, it is static geometry until it gets a body.
  rider.SetParent(nullptr, true);
  Step(1);
  // Leaving the hierarchy takes the collider from the car's body by the next step. It stays in the
  // simulation without a body until one is added below.
  EXPECT_EQ(carBody->AttachedColliders().size(), 1u);
  EXPECT_TRUE(rider.GetComponent<Collider>()->IsInSimulation());
  EXPECT_EQ(rider.GetComponent<Collider>()->AttachedRigidBody(), nullptr);
  rider.AddComponent<RigidBody>();
  rider.GetNode().SetPosition({3, 2, 0});
  Step(60);
  // The rider's box is 1 m high, so resting at 0.5 shows that the new body fell and carries the
  // collider.
  EXPECT_NEAR(rider.GetNode().Position().y, 0.5f, 0.03f);
}

TEST_F(CollisionTest, IgnoredLayersPassThrough) {
  Ground(8);
  SceneObject& kept = Ball("Kept", {-2, 1, 0}, 0.5f);
  SceneObject& ghost = Ball("Ghost", {2, 1, 0}, 0.5f);
  ghost.SetLayer(9);
  physics.IgnoreLayerCollision(8, 9);
  // Read back with the layers swapped: ignoring a pair holds in both directions.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  Record(ghost, "ghost");

  Step(50);

  EXPECT_NEAR(kept.GetNode().Position().y, 0.5f, 0.02f);
  // The ghost has dropped through the ground. As it is the one object recorded, the empty list
  // shows that an ignored pair gives no reports either.
  EXPECT_LT(ghost.GetNode().Position().y, -1.0f);
  EXPECT_TRUE(calls.empty());

  // Collision again once the layers meet again.
  physics.IgnoreLayerCollision(8, 9, false);
  // Lifted back above the ground first, since it had already fallen below it.
  ghost.GetComponent<RigidBody>()->SetPosition({2, 1, 0});
  Step(50);
  EXPECT_NEAR(ghost.GetNode().Position().y, 0.5f, 0.02f);
}

TEST_F(CollisionTest, LayerChangedAtRunTimeIsApplied) {
  Ground(8);
  physics.IgnoreLayerCollision(8, 9);
  SceneObject& ball = Ball("Ball", {0, 1, 0}, 0.5f);
  Step(20);
  // The ball must be at rest before its layer changes, so that the change has to end a contact
  // that already exists and not merely prevent a new one.
  EXPECT_NEAR(ball.GetNode().Position().y, 0.5f, 0.02f);
  ball.SetLayer(9);
  Step(30);
  EXPECT_LT(ball.GetNode().Position().y, 0.0f);
}

TEST_F(CollisionTest, ReportsRepeatExactlyInASecondRun) {
  // Report order must not depend on where things happen to sit in memory.
  auto run = [](int extraObjects) {
    // The calls and the step counter are declared before the world, so they outlive it. The
    // recorders hold pointers to both and may still write while the world is destroyed.
    std::vector<std::string> calls;
    int step = 0;
    World world;
    world.AddService(std::make_unique<PhysicsWorld>(world), 0);
    // The extra boxes shift where later objects land in memory. They are triggers near the origin,
    // while the balls fall at z = 50, so they take no part in any contact.
    for (int i = 0; i < extraObjects; ++i) world.CreateObject("Padding").AddComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject& ground = world.CreateObject("Ground");
    ground.GetNode().SetPosition({0, -0.5f, 50});
    ground.AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    for (int i = 0; i < 12; ++i) {
      SceneObject& ball = world.CreateObject("Ball" + std::to_string(i));
      // Three columns 0.6 m apart, each ball 0.7 m higher than the last. Neighbours start about
      // 0.92 m apart, more than the two radii of 0.4, so none overlap at first but they do pile up
      // and collide.
      ball.GetNode().SetPosition({static_cast<float>(i % 3) * 0.6f, 1.0f + static_cast<float>(i) * 0.7f, 50});
      ball.AddComponent<SphereCollider>()->SetRadius(0.4f);
      ball.AddComponent<RigidBody>();
      auto* recorder = ball.AddComponent<ContactRecorder>();
      recorder->Calls = &calls;
      recorder->StepCounter = &step;
      recorder->Label = ball.Name();
    }
    for (step = 1; step <= 150; ++step) world.Frame(Time::kFixedDeltaTime);
    return calls;
  };
  const std::vector<std::string> first = run(0);
  EXPECT_GT(first.size(), 100u);
  // Compares the text and the order of every call, with 37 extra objects in the second run.
  EXPECT_EQ(run(37), first);
}

TEST_F(CollisionTest, BouncinessAndFrictionAverageOverThePair) {
  Ground();
  SceneObject& ball = Ball("Ball", {0, 2, 0}, 0.5f);
  // Both sides are set to 1 so that their average is a full bounce; with one side at 0 it would be
  // half.
  ball.GetComponent<Collider>()->SetBounciness(1.0f);
  world.Find("Ground")->GetComponent<Collider>()->SetBounciness(1.0f);
  float highest = 0;
  bool landed = false;
  for (int i = 0; i < 120; ++i) {
    Step();
    const float y = ball.GetNode().Position().y;
    // Heights count only after the ball has come down near its resting height of 0.5. Otherwise
    // the start at 2 m would pass the check by itself.
    if (y < 0.6f) landed = true;
    if (landed) highest = std::max(highest, y);
  }
  EXPECT_GT(highest, 1.7f);  // a full bounce comes nearly back to 2 m

  SceneObject& slider = world.CreateObject("Slider");
  slider.GetNode().SetPosition({5, 0.5f, 0});
  slider.AddComponent<BoxCollider>()->SetFriction(0);
  auto* body = slider.AddComponent<RigidBody>();
  // The ground's friction has to be zero as well, because an average with the slider's 0 would
  // still slow it down.
  world.Find("Ground")->GetComponent<Collider>()->SetFriction(0);
  Step(5);
  // Set after a few steps at rest on the ground. With no friction the speed must still be 2 after
  // 25 more steps.
  body->SetVelocity({2, 0, 0});
  Step(25);
  EXPECT_NEAR(body->Velocity().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace crash::test
