#pragma once
// The --sandbox SCENE shortcut: once the game has reached its menu, it opens that sandbox scene
// (a row of the "Scene" table by its asset name) as the menu's sandbox list would. An unknown name
// is refused with a warning naming the scenes there are. A frame system; it acts once.

#include <string>

#include "platform/engine/FrameSystem.h"

namespace crash {

class SandboxStart : public FrameSystem {
 public:
  explicit SandboxStart(std::string scene) : m_Scene(std::move(scene)) {}

  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;

 private:
  std::string m_Scene;
  bool m_Done = false;
};

}  // namespace crash
