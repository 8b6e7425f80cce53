/*
 * Lets the game mode use the levels through an interface. Opening goes through the controller,
 * while the point queries and the revive flag go to Level::Instance(); without a current level
 * they give a count of 0, no position, or do nothing.
 */
#include "levels/LevelSceneAccess.h"

#include "levels/CheckPoint.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kits/FollowCamera.h"

namespace crash {

void LevelSceneAccess::OpenCurrentLevel() { m_Controller.Open(); }

int LevelSceneAccess::CheckPointCount() const {
  const Level* level = Level::Instance();
  return level ? static_cast<int>(level->points.size()) : 0;
}

std::optional<Vec3> LevelSceneAccess::CheckPointPosition(int index) const {
  const Level* level = Level::Instance();
  const CheckPoint* point = level ? level->GetPoint(index) : nullptr;
  // Covers an index outside the list as well as a null entry within it.
  if (!point) return std::nullopt;
  return point->GetNode().Position();
}

void LevelSceneAccess::SetLevelRevive() {
  // Just marks the current level; its next Init uses and clears the flag, so this must come before
  // OpenCurrentLevel for that opening to be a revive.
  if (Level* level = Level::Instance()) level->IsReLife = true;
}

void LevelSceneAccess::SetCameraTarget(SceneObject& target) {
  SceneObject* camera = target.GetWorld().Find(kMainCameraName);
  auto* follow = camera ? camera->GetComponent<FollowCamera>() : nullptr;
  if (!follow) {
    Log::Warning(std::string("LevelSceneAccess: no follow camera on \"") + kMainCameraName + "\" to point at \"" +
                 target.Name() + "\"");
    return;
  }
  follow->SetTarget(&target);
}

}  // namespace crash
