#pragma once
// The one controller of the game scene's levels: opens the player's current level. While it lives
// it serves the survival game mode's GameSceneAccess.

#include <vector>

#include "levels/LevelSceneAccess.h"
#include "platform/engine/Component.h"

namespace crash {

class Level;

class LevelController : public Component {
 public:
  /// The levels in order, element n - 1 being level n; set by the scene data. Not owned.
  std::vector<Level*> levels;
  /// The level opened last; null before the first opening.
  Level* activeLevel = nullptr;

  /// The controller of the loaded game scene; null when no game scene is loaded.
  static LevelController* Instance() { return s_Instance; }

  /// Opens the player's current level L (PlayerData::CurrentLevel): levels 1 .. L - 1 are made
  /// inactive and level L active (later levels keep their state), then level L is initialised
  /// and becomes activeLevel and the current Level. A level number outside 1 .. levels.size()
  /// makes every level inactive and opens none.
  void Open();

  void Awake() override;
  void OnDestroy() override;

 private:
  LevelSceneAccess m_Access{*this};
  static inline LevelController* s_Instance = nullptr;
};

}  // namespace crash
