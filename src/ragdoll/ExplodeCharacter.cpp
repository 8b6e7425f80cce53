/*
 * Looks up the level manager once at start; without one, an explosion is ignored.
 */
#include "ragdoll/ExplodeCharacter.h"

#include "ragdoll/MineLevelManager.h"

namespace crash {

void ExplodeCharacter::Start() { manager = MineLevelManager::Find(*this); }

void ExplodeCharacter::OnExplosion(Vec3 /*position*/, Vec3 /*direction*/) {
  if (manager) manager->Lose();
}

}  // namespace crash
