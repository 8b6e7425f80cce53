/*
 * Finds the CharacterSetup on the same object once at start and forwards each request to
 * LimbHealing, which clamps and logs. Requests that come before Start, or without a
 * CharacterSetup, do nothing.
 */
#include "ragdoll/HealingStarterScript.h"

#include "ragdoll/CharacterSetup.h"
#include "ragdoll/LimbHealing.h"

namespace crash {

void HealingStarterScript::Start() { setup = GetComponent<CharacterSetup>(); }

void HealingStarterScript::AddHealth(float amount) {
  if (setup) LimbHealing::AddHealth(*setup, amount);
}

void HealingStarterScript::AddLimbHealth(float amount) {
  if (setup) LimbHealing::AddToAllLimbs(*setup, amount);
}

void HealingStarterScript::AddLimbHealthSelective(float amount, int limbID) {
  if (setup) LimbHealing::AddToLimb(*setup, amount, limbID);
}

}  // namespace crash
