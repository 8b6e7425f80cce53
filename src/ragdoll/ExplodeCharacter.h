#pragma once
// On a dismemberable character's root: an explosion of the character is the character mine's loss.

#include "platform/engine/Component.h"
#include "ragdoll/IGorvaneExplosionEventHandler.h"

namespace crash {

class MineLevelManager;

class ExplodeCharacter : public Component, public IGorvaneExplosionEventHandler {
 public:
  MineLevelManager* manager = nullptr;

  void Start() override;
  void OnExplosion(Vec3 position, Vec3 direction) override;
};

}  // namespace crash
