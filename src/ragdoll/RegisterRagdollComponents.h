#pragma once
// Registers the character, ragdoll, limb and healing components and their file fields with the
// ComponentRegistry: "CharacterSetup", "RagdollLogic", "Limb", "LimbBloodFX", "DestroyLimb",
// "HealingEvents", "HealingStarterScript".

namespace crash {

void RegisterRagdollComponents();

}  // namespace crash
