#pragma once
// A small world with a physics world, helpers that build bodies and colliders, and a recording
// component for contact callbacks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace crash::test {

/// Records contact callbacks as "label Kind OtherObjectName", plus the step they came in.
struct ContactRecorder : Component {
  std::vector<std::string>* Calls = nullptr;
  const int* StepCounter = nullptr;
  std::string Label;
  std::vector<Collision> Collisions;  // copies of every collision report, in order
  std::vector<int> Steps;             // the step of each recorded call
  /// Runs after a call is recorded: (recorder, kind, other collider).
  std::function<void(ContactRecorder&, const std::string&, Collider&)> Hook;

  void Record(const std::string& kind, Collider& other) {
    Calls->push_back(Label + " " + kind + " " + other.Object().Name());
    Steps.push_back(StepCounter ? *StepCounter : 0);
    if (Hook) Hook(*this, kind, other);
  }
  void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { Collisions.push_back(c); Record("CollisionEnter", *c.Other); }
  void OnCollisionStay(const Collision& c) override { Collisions.push_back(c); Record("CollisionStay", *c.Other); }
  void OnCollisionExit(const Collision& c) override { Collisions.push_back(c); Record("CollisionExit", *c.Other); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(world.AddService(std::make_unique<PhysicsWorld>(world), 0)) {}

  /// Runs `frames` frames of exactly one fixed step each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ++step;
      world.Frame(Time::kFixedDeltaTime);
    }
  }

  /// A static box whose top face is at y = 0, 40 m square.
  SceneObject& Ground(int layer = 0) {
    SceneObject& ground = world.CreateObject("Ground");
    ground.SetLayer(layer);
    ground.GetNode().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    return ground;
  }

  SceneObject& Ball(const std::string& name, Vec3 position, float radius = 0.5f, bool useGravity = true) {
    SceneObject& ball = world.CreateObject(name);
    ball.GetNode().SetPosition(position);
    ball.AddComponent<SphereCollider>()->SetRadius(radius);
    ball.AddComponent<RigidBody>()->SetUseGravity(useGravity);
    return ball;
  }

  SceneObject& StaticBox(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                         SceneObject* parent = nullptr) {
    SceneObject& box = world.CreateObject(name, parent);
    box.GetNode().SetLocalPosition(position);
    auto* collider = box.AddComponent<BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(trigger);
    return box;
  }

  ContactRecorder& Record(SceneObject& object, const std::string& label) {
    auto* recorder = object.AddComponent<ContactRecorder>();
    recorder->Calls = &calls;
    recorder->StepCounter = &step;
    recorder->Label = label;
    return *recorder;
  }

  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  std::vector<std::string> calls;  // first in, last out: recorders may write while the world ends
  int step = 0;
  World world;
  PhysicsWorld& physics;
};

}  // namespace crash::test
