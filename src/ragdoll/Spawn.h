#pragma once
// The shooting range's spawner: key J places a new character at the spawn point.

#include <string>

#include "platform/engine/Component.h"

namespace crash {

class Spawn : public Component {
 public:
  /// The character's template file.
  std::string zombie;
  SceneObject* spawnPoint = nullptr;

  void Update() override;
  void SpawnRightZombie();
};

}  // namespace crash
