#pragma once
// The game scene loaded with the real loader into a world with the game's services, physics and
// animation assets, for scene tests that run the frame loop headless and ride a stand-in vehicle
// through it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/CheckPoint.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "levels/LevelWorld.h"
#include "platform/anim/AnimationAssets.h"
#include "platform/framework/SceneFileLoader.h"
#include "vehicles/RegisterVehicleComponents.h"

namespace crash::test {

class GameSceneWorld : public LevelWorld {
 protected:
  static constexpr int kGameSceneId = 4;

  GameSceneWorld() {
    RegisterVehicleComponents();  // the scene's gameScenario carries the bicycle controls
    world().AddService(std::make_unique<AnimationAssets>(CRASHLINE_ASSETS_DIR), 10);
  }

  /// Loads Scenes/Game.scene as the active scene; fails the test on any problem.
  void LoadGameScene() {
    Scene& scene = world().CreateScene("Game", kGameSceneId);
    world().SetActiveScene(scene);
    SceneFileResult result = services.Framework->Loader().LoadScene("Assets/GameMain/Scenes/Game.scene", world(), scene);
    for (const std::string& e : result.Errors) ADD_FAILURE() << e;
    ASSERT_TRUE(result);
    controller = LevelController::Instance();
    ASSERT_NE(controller, nullptr);
  }

  /// Makes `number` the player's current level and opens it through the controller.
  Level& Open(int number) {
    player().CurrentLevel = number;
    controller->Open();
    return *controller->levels.at(static_cast<std::size_t>(number - 1));
  }

  /// The stand-in vehicle put 3 m before point `index` of `level`, moving through it at 10 m/s
  /// along the course, then taken away again.
  void DriveThrough(Level& level, int index) {
    const Node& point = level.GetPoint(index)->GetNode();
    SceneObject& vehicle = MakeVehicle(point.Position() + Vec3::Up() + point.Forward() * 3.0f);
    vehicle.GetComponent<RigidBody>()->SetVelocity(point.Forward() * -10.0f);
    Step(50);
    world().Destroy(vehicle);
    Step();
  }

  /// Every object below `root` whose name starts with `prefix` (breadth first).
  static std::vector<SceneObject*> Named(SceneObject& root, std::string_view prefix) {
    return World::FindAllWithNamePrefix(root, prefix);
  }

  LevelController* controller = nullptr;
};

}  // namespace crash::test
