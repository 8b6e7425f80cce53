#pragma once
// Registers the character, ragdoll, limb and healing components and their file fields with the
// ComponentRegistry: "CharacterSetup", "RagdollLogic", "Limb", "LimbBloodFX", "DestroyLimb",
// "HealingEvents", "HealingStarterScript", "CharacterMovement",
// and the character mine's "MineScript", "MineWin", "ExplodeCharacter", "MineLevelManager",
// and the shooting range's "Shoot" and "Spawn".

namespace crash {

void RegisterRagdollComponents();

}  // namespace crash
