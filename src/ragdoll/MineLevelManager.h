#pragma once
// The character mine's referee: a loss or a win shows its result object and reloads the scene
// 3 s later (each call starts its own wait; the first reload ends them all).

#include "platform/engine/Component.h"

namespace crash {

class MineLevelManager : public Component {
 public:
  SceneObject* deadObj = nullptr;
  SceneObject* winObj = nullptr;

  void Lose();
  void Win();
  /// Back to the menu (a control in the scene calls it).
  void MainMenu();

  /// The manager of the object tagged "LevelManager", or null with a warning naming `who`.
  static MineLevelManager* Find(const Component& who);

 private:
  Routine RestartAfterResult();
};

}  // namespace crash
