/*
 * Switches the scene to the player's current level, then has that level set its target point and
 * reset its props through Init.
 */
#include "levels/LevelController.h"

#include "data/PlayerData.h"
#include "levels/Level.h"
#include "platform/engine/SceneObject.h"

namespace crash {

void LevelController::Open() {
  const int current = PlayerData::Instance().CurrentLevel;
  const int count = static_cast<int>(levels.size());
  // Levels count from 1, so with eight levels both 0 and 9 end here, and activeLevel keeps its
  // previous value.
  if (current < 1 || current > count) {
    for (Level* level : levels)
      if (level) level->Object().SetActive(false);
    return;
  }
  for (int i = 1; i <= current; ++i)
    if (Level* level = levels[static_cast<std::size_t>(i - 1)]) level->Object().SetActive(i == current);
  Level* opened = levels[static_cast<std::size_t>(current - 1)];
  if (!opened) return;
  opened->Init();
  activeLevel = opened;
}

void LevelController::Awake() {
  s_Instance = this;
  GameSceneAccess::Register(&m_Access);
}

void LevelController::OnDestroy() {
  // The registered pointer refers to a member of this controller, so it must be withdrawn before
  // the controller is gone.
  GameSceneAccess::Unregister(&m_Access);
  // Leaves the pointer alone when another controller has since taken it over.
  if (s_Instance == this) s_Instance = nullptr;
}

}  // namespace crash
