#pragma once
// A world for the vehicle kits: physics, a large flat ground (top at y = 0) and helpers that build
// raycast vehicles in code. Fixed steps run one per frame, so a frame is 0.02 s of game time.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/kits/WheelVehicle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace crash::test {

class RideWorld : public ::testing::Test {
 protected:
  RideWorld() : physics(world.AddService(std::make_unique<PhysicsWorld>(world), 0)) {
    ground = &world.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->GetNode().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Frame(Time::kFixedDeltaTime);
      world.GetInput().BeginFrame();
    }
  }

  struct WheelSpec {
    Vec3 Position;  // the wheel's node (hub with the spring fully compressed), in the body's frame
    float Radius = 0.35f;
    float Travel = 0.2f;
    float Spring = 30000;
    float Damper = 3000;
  };

  /// A body of `mass` kg with a box chassis, a WheelVehicle and the given wheels, at `position`.
  SceneObject& MakeVehicle(Vec3 position, float mass, Vec3 chassis, Vec3 chassisCentre, std::initializer_list<WheelSpec> wheels) {
    SceneObject& body = world.CreateObject("Vehicle");
    body.SetActive(false);
    body.GetNode().SetPosition(position);
    body.AddComponent<RigidBody>()->SetMass(mass);
    auto* box = body.AddComponent<BoxCollider>();
    box->SetSize(chassis);
    box->SetCenter(chassisCentre);
    int index = 0;
    for (const WheelSpec& spec : wheels) {
      SceneObject& node = world.CreateObject("Wheel " + std::to_string(index++), &body);
      node.GetNode().SetLocalPosition(spec.Position);
      auto* wheel = node.AddComponent<VehicleWheel>();
      wheel->Radius = spec.Radius;
      wheel->SuspensionDistance = spec.Travel;
      wheel->Spring = spec.Spring;
      wheel->Damper = spec.Damper;
      SceneObject& model = world.CreateObject("Model " + std::to_string(index), &body);
      wheel->SetModel(&model);
    }
    body.AddComponent<WheelVehicle>();
    body.SetActive(true);
    return body;
  }

  /// A car-like vehicle: 1000 kg on four wheels 1.2 m ahead and behind, 0.8 m to the sides.
  SceneObject& MakeCar(Vec3 position) {
    return MakeVehicle(position, 1000, {1.4f, 0.4f, 3}, {0, 0.3f, 0},
                       {{{-0.8f, 0, 1.2f}}, {{0.8f, 0, 1.2f}}, {{-0.8f, 0, -1.2f}}, {{0.8f, 0, -1.2f}}});
  }

  World world;
  PhysicsWorld& physics;
  SceneObject* ground = nullptr;
};

}  // namespace crash::test
