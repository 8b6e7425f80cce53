#pragma once
// The survival game mode's view of the game scene (GameSceneAccess), served by the scene's
// LevelController: it opens levels through the controller and reads the current level's points.
// The controller registers it while it lives.

#include "flow/GameSceneAccess.h"

namespace crash {

class LevelController;

class LevelSceneAccess final : public GameSceneAccess {
 public:
  /// The game scene's camera, whose FollowCamera SetCameraTarget points.
  static constexpr const char* kMainCameraName = "MainGameCamera";

  explicit LevelSceneAccess(LevelController& controller) : m_Controller(controller) {}

  void OpenCurrentLevel() override;
  int CheckPointCount() const override;
  std::optional<Vec3> CheckPointPosition(int index) const override;
  void SetLevelRevive() override;
  void SetCameraTarget(SceneObject& target) override;

 private:
  LevelController& m_Controller;
};

}  // namespace crash
