#pragma once
// On a character's message target: applies healing requests to the CharacterSetup beside it.
// Healing changes numbers only; cut parts stay cut and a death that has started goes on.

#include "platform/engine/Component.h"
#include "ragdoll/IHealingEventHandler.h"

namespace crash {

class CharacterSetup;

class HealingStarterScript : public Component, public IHealingEventHandler {
 public:
  void Start() override;
  void AddHealth(float amount) override;
  void AddLimbHealth(float amount) override;
  void AddLimbHealthSelective(float amount, int limbID) override;

 private:
  CharacterSetup* setup = nullptr;
};

}  // namespace crash
