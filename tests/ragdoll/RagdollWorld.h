#pragma once
// The world the character tests live in: the game's services (the framework's template loader
// on the shipped assets), a physics world, every component type registered for files, and the
// shipped dismemberable character. A Recorder on the character's message target writes down
// every handler message it hears, in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameServicesFixture.h"
#include "platform/anim/AnimComponents.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kits/KitComponents.h"
#include "platform/kits/VehicleKitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/widgets/RegisterWidgetComponents.h"
#include "ragdoll/CharacterSetup.h"
#include "ragdoll/IGorvaneEventHandler.h"
#include "ragdoll/IGorvaneExplosionEventHandler.h"
#include "ragdoll/IGorvaneHitEventHandler.h"
#include "ragdoll/RegisterRagdollComponents.h"

namespace crash::test {

class Recorder : public Component,
                 public IGorvaneEventHandler,
                 public IGorvaneHitEventHandler,
                 public IGorvaneExplosionEventHandler {
 public:
  void OnLimbDeath(int limbID, SceneObject* spawnedLimb, SceneObject* removedLimb, Vec3, Vec3) override {
    Heard.push_back("LimbDeath " + std::to_string(limbID) + " " + (removedLimb ? removedLimb->Tag() : "-"));
    Spawned.push_back(spawnedLimb);
  }
  void OnDeath(SceneObject* ragdoll) override {
    Heard.push_back("Death");
    Ragdolls.push_back(ragdoll);
  }
  void OnLimbHit(int limbID) override { Heard.push_back("LimbHit " + std::to_string(limbID)); }
  void OnExplosion(Vec3, Vec3) override { Heard.push_back("Explosion"); }

  std::vector<std::string> Heard;
  std::vector<SceneObject*> Spawned;
  std::vector<SceneObject*> Ragdolls;
};

class RagdollWorld : public ::testing::Test {
 protected:
  RagdollWorld() : physics(services.World.AddService(std::make_unique<PhysicsWorld>(services.World), 0)) {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterAnimComponents();
    RegisterKitComponents();
    RegisterVehicleKitComponents();
    RegisterWidgetComponents();
    RegisterRagdollComponents();
  }

  World& world() { return services.World; }

  /// Frames of exactly one fixed step each.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world().Frame(Time::kFixedDeltaTime);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f)); }

  /// A shipped character (Character.tmpl unless named) standing at the origin, started, with a
  /// Recorder on its root.
  CharacterSetup& MakeCharacter(const std::string& templateFile = "Entities/Character/Character.tmpl") {
    SceneFileResult built = services.Framework->Loader().InstantiateTemplate(templateFile, world());
    EXPECT_TRUE(built) << (built.Errors.empty() ? "" : built.Errors.front());
    SceneObject& root = *built.Roots.front();
    recorder = root.AddComponent<Recorder>();
    Step();
    return *root.GetComponent<CharacterSetup>();
  }

  /// The character's collider object tagged `tag` (the first one, breadth first).
  static SceneObject& LimbTagged(CharacterSetup& character, const std::string& tag) {
    for (SceneObject* object : World::FindAllWithNamePrefix(character.Object(), ""))
      if (object->CompareTag(tag)) return *object;
    ADD_FAILURE() << "no object tagged " << tag;
    return character.Object();
  }

  std::size_t CountRootsNamed(const std::string& name) const {
    std::size_t count = 0;
    for (Scene* scene : services.World.Scenes())
      for (SceneObject* root : scene->Roots())
        if (root->Name() == name && !root->IsDestroyRequested()) ++count;
    return count;
  }

  GameServices services;
  PhysicsWorld& physics;
  LogCapture log;
  Recorder* recorder = nullptr;
};

}  // namespace crash::test
