#pragma once
// The world the level tests ride in: the game's services (framework, registry, save folder) plus
// a physics world, every component type registered for files, and helpers that build the small
// parts of a level in code, a stand-in vehicle body and a rider body part.
//
// The stand-in vehicle is what a vehicle entity shows the hazards: an object tagged "Player"
// with a rigid body and a solid box; the stand-in rider part is tagged "Person" and carries a
// kinematic body, as the rider's limbs do while riding.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameServicesFixture.h"
#include "data/PlayerData.h"
#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "levels/RegisterLevelComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/framework/EventBus.h"
#include "platform/kits/KitComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/RenderComponents.h"

namespace crash::test {

/// Counts the hits announced on the bus (EventBulletAttack) and who sent them.
class HitListener {
 public:
  explicit HitListener(EventBus& bus) : m_Bus(bus) { m_Bus.Subscribe(EventBulletAttack::EventId(), Handler()); }
  ~HitListener() { m_Bus.Unsubscribe(EventBulletAttack::EventId(), Handler()); }
  HitListener(const HitListener&) = delete;
  HitListener& operator=(const HitListener&) = delete;

  int Count() const { return static_cast<int>(Senders.size()); }
  std::vector<EventSender> Senders;

 private:
  EventHandler Handler() { return EventHandler(this, &HitListener::OnHit); }
  void OnHit(EventSender sender, const GameEventArgs&) { Senders.push_back(sender); }
  EventBus& m_Bus;
};

class LevelWorld : public ::testing::Test {
 protected:
  LevelWorld() : physics(services.World.AddService(std::make_unique<PhysicsWorld>(services.World), 0)) {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterKitComponents();
    RegisterLevelComponents();
    services.LoadTables({"Sound"});
  }

  World& world() { return services.World; }
  EventBus& bus() { return GameEntry::Event(); }
  PlayerData& player() { return PlayerData::Instance(); }

  /// Frames of exactly one fixed step each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world().Frame(Time::kFixedDeltaTime);
  }

  /// The stand-in vehicle body: tagged "Player", 100 kg, a 1 × 0.8 × 2 m box, no gravity unless asked.
  SceneObject& MakeVehicle(Vec3 position, bool gravity = false) {
    SceneObject& body = world().CreateObject("Vehicle");
    body.SetTag("Player");
    body.GetNode().SetPosition(position);
    auto* rigid = body.AddComponent<RigidBody>();
    rigid->SetMass(100);
    rigid->SetUseGravity(gravity);
    body.AddComponent<BoxCollider>()->SetSize({1, 0.8f, 2});
    return body;
  }

  /// A stand-in rider body part: tagged "Person", a kinematic body with a small sphere.
  SceneObject& MakeRiderPart(Vec3 position, SceneObject* parent = nullptr) {
    SceneObject& part = world().CreateObject("Limb", parent);
    part.SetTag("Person");
    part.GetNode().SetPosition(position);
    auto* rigid = part.AddComponent<RigidBody>();
    rigid->SetIsKinematic(true);
    rigid->SetUseGravity(false);
    part.AddComponent<SphereCollider>()->SetRadius(0.2f);
    return part;
  }

  GameServices services;
  PhysicsWorld& physics;
  LogCapture log;
};

}  // namespace crash::test
