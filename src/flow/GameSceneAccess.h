#pragma once
// What the survival game mode needs of the game scene besides its entities: the level
// controller, the checkpoints of the current level and the main camera's follow controller.
// The levels code registers its implementation while a game scene with a level controller is
// loaded and unregisters it when that goes; with none registered the game mode behaves as in a
// scene without a level controller. Main thread only.

#include <optional>

#include "platform/engine/Math.h"

namespace crash {

class SceneObject;

class GameSceneAccess {
 public:
  virtual ~GameSceneAccess() = default;

  /// Opens the player's current level (the level controller's Open()).
  virtual void OpenCurrentLevel() = 0;
  /// Checkpoints of the current level, start point first; 0 when there is no current level.
  virtual int CheckPointCount() const = 0;
  /// World position of checkpoint `index` of the current level; nothing when it has none.
  virtual std::optional<Vec3> CheckPointPosition(int index) const = 0;
  /// Marks the current level as entered by a revive, so it activates the revive point's successor.
  virtual void SetLevelRevive() = 0;
  /// Points the main camera's follow controller at `target`.
  virtual void SetCameraTarget(SceneObject& target) = 0;

  /// The registered access, or null (no level controller in the scene).
  static GameSceneAccess* Current() { return s_Current; }
  /// Registers `access` (not owned; it unregisters before it goes).
  static void Register(GameSceneAccess* access) { s_Current = access; }
  /// Forgets `access` when it is the registered one.
  static void Unregister(const GameSceneAccess* access) {
    if (s_Current == access) s_Current = nullptr;
  }

 private:
  static inline GameSceneAccess* s_Current = nullptr;
};

}  // namespace crash
