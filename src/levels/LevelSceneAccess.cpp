#include "levels/LevelSceneAccess.h"

#include "levels/CheckPoint.h"
#include "levels/Level.h"
#include "levels/LevelController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace crash {

void LevelSceneAccess::OpenCurrentLevel() { m_Controller.Open(); }

int LevelSceneAccess::CheckPointCount() const {
  const Level* level = Level::Instance();
  return level ? static_cast<int>(level->points.size()) : 0;
}

std::optional<Vec3> LevelSceneAccess::CheckPointPosition(int index) const {
  const Level* level = Level::Instance();
  const CheckPoint* point = level ? level->GetPoint(index) : nullptr;
  if (!point) return std::nullopt;
  return point->GetNode().Position();
}

void LevelSceneAccess::SetLevelRevive() {
  if (Level* level = Level::Instance()) level->IsReLife = true;
}

void LevelSceneAccess::SetCameraTarget(SceneObject& target) {
  Log::Warning("LevelSceneAccess: no follow camera to point at \"" + target.Name() + "\"");
}

}  // namespace crash
