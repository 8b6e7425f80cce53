#pragma once
// The world the vehicle tests ride in: the game's services, a physics world, the animation
// assets of the game, and every component type the vehicle templates name registered. Helpers
// build the real vehicle templates, press keys through the input layer and run fixed steps.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameServicesFixture.h"
#include "flow/GameEntry.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SceneFileBuilder.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/kits/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "levels/RegisterLevelComponents.h"
#include "vehicles/RegisterVehicleComponents.h"

namespace crash::test {

class VehicleWorld : public ::testing::Test {
 protected:
  VehicleWorld() : physics(services.World.AddService(std::make_unique<PhysicsWorld>(services.World), 0)) {
    services.World.AddService(std::make_unique<AnimationAssets>(CRASHLINE_ASSETS_DIR), 10);
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterKitComponents();
    RegisterVehicleComponents();
    RegisterLevelComponents();  // the riders carry the bake the blade cuts
    services.LoadTables({"Sound", "Entity"});
  }

  World& world() { return services.World; }
  EventBus& bus() { return GameEntry::Event(); }

  /// Frames of exactly one fixed step each; keys that went down or up count for one frame.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world().Frame(Time::kFixedDeltaTime);
      world().GetInput().BeginFrame();
    }
  }

  /// An instance of the game's template `Entities/<name>.tmpl`; fails the test on any problem.
  SceneObject* Build(const std::string& name, SceneObject* parent = nullptr) {
    SceneFileLoader& loader = services.Framework->Loader();
    SceneFileResult result = loader.LoadTemplate("Entities/" + name + ".tmpl");
    for (const std::string& e : result.Errors) ADD_FAILURE() << e;
    if (!result) return nullptr;
    return &BuildTemplateInstance(*result.Definition, world(), parent);
  }

  /// Holds `key` down from the next frame on (or lets it go).
  void HoldKey(const std::string& key, bool down = true) {
    Input& input = world().GetInput();
    down ? input.PressKey(key) : input.ReleaseKey(key);
  }
  /// One frame in which `key` goes down, then it is let go.
  void TapKey(const std::string& key) {
    HoldKey(key);
    Step();
    HoldKey(key, false);
  }

  template <class E>
  void FireNow() {
    bus().FireNow(this, ReferencePool::Acquire<E>());
  }

  GameServices services;
  PhysicsWorld& physics;
  LogCapture log;
};

}  // namespace crash::test
