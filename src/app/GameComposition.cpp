/*
 * Gathers in two functions what a world needs before game content is loaded into it.
 * RegisterGameComponents takes no world and calls each layer's registration in turn;
 * AddGameServices works on one world and hands it ownership of the services it creates.
 */
#include "app/GameComposition.h"

#include <memory>

#include "ads/RegisterAdComponents.h"
#include "levels/RegisterLevelComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/engine/World.h"
#include "platform/kits/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/widgets/RegisterWidgetComponents.h"
#include "ragdoll/RegisterRagdollComponents.h"
#include "ui/FormFocus.h"
#include "ui/RegisterUIComponents.h"
#include "vehicles/RegisterVehicleComponents.h"

namespace crash {

void RegisterGameComponents() {
  RegisterRenderComponents();
  RegisterPhysicsComponents();
  RegisterAnimComponents();
  RegisterWidgetComponents();
  RegisterKitComponents();
  RegisterLevelComponents();
  RegisterVehicleComponents();
  RegisterRagdollComponents();
  RegisterUIComponents();
  RegisterAdComponents();
}

void AddGameServices(World& world, const std::filesystem::path& assetsRoot) {
  // Each service is looked up separately, so a world that brings its own physics still receives
  // the other two, and a second call adds nothing.
  if (!PhysicsWorld::Of(world)) world.AddService(std::make_unique<PhysicsWorld>(world), GameServiceOrder::Physics);
  if (!AnimationAssets::Find(world))
    world.AddService(std::make_unique<AnimationAssets>(assetsRoot), GameServiceOrder::Animation);
  if (!FormFocus::Of(world)) world.AddService(std::make_unique<FormFocus>(world), FormFocus::kFrameOrder);
}

}  // namespace crash
