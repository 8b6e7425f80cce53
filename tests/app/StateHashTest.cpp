// The state hash: two worlds run alike hash alike, and the smallest change to what a ride's
// outcome depends on (one bit of a body's pose or velocity, the clock, the time scale, which
// object a body is) changes it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "app/StateHash.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace crash {
namespace {

// A ground and two falling balls, run for half a second; `change` runs after, then a frame.
struct BallWorld {
  World world;
  RigidBody* first = nullptr;
  RigidBody* second = nullptr;

  explicit BallWorld(const std::function<void(BallWorld&)>& change = {}) {
    world.AddService(std::make_unique<PhysicsWorld>(world), 0);
    SceneObject& ground = world.CreateObject("Ground");
    ground.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    ground.GetNode().SetPosition({0, -0.5f, 0});
    first = Ball("Ball", {0, 2, 0});
    second = Ball("Ball 2", {0.3f, 4, 0});
    for (int i = 0; i < 25; ++i) world.Frame(Time::kFixedDeltaTime);
    if (change) change(*this);
    world.Frame(Time::kFixedDeltaTime);
  }
  RigidBody* Ball(const char* name, Vec3 at) {
    SceneObject& ball = world.CreateObject(name);
    ball.GetNode().SetPosition(at);
    ball.AddComponent<SphereCollider>();
    return ball.AddComponent<RigidBody>();
  }
  std::uint64_t Hash() const { return StateHash::Of(world); }
};

float NextUp(float value) { return std::nextafter(value, INFINITY); }

TEST(StateHash, WorldsRunAlikeHashAlike) {
  EXPECT_EQ(BallWorld().Hash(), BallWorld().Hash());
  EXPECT_EQ(StateHash::Text(0x00ab), "00000000000000ab");
}

TEST(StateHash, TheSmallestChangeToWhatARideDependsOnChangesIt) {
  const std::uint64_t plain = BallWorld().Hash();
  const struct {
    const char* Label;
    std::function<void(BallWorld&)> Change;
  } cases[] = {
      {"one bit of a velocity", [](BallWorld& w) { w.second->SetVelocity({0, NextUp(w.second->Velocity().y), 0}); }},
      {"a spin", [](BallWorld& w) { w.first->SetAngularVelocity({0, 1e-6f, 0}); }},
      {"a position", [](BallWorld& w) { w.second->GetNode().SetPosition(w.second->GetNode().Position() + Vec3{1e-5f, 0, 0}); }},
      {"the time scale", [](BallWorld& w) { w.world.GetTime().SetTimeScale(0.999f); }},
      {"which body is which", [](BallWorld& w) { w.first->Object().SetName("Ball 3"); }},
      {"a body leaving the simulation", [](BallWorld& w) { w.first->Object().SetActive(false); }},
  };
  for (const auto& c : cases) EXPECT_NE(BallWorld(c.Change).Hash(), plain) << c.Label;
}

}  // namespace
}  // namespace crash
