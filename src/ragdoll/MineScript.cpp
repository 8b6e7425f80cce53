/*
 * Finds the character through the Limb of whatever enters the volume and explodes it at the
 * character's own position; objects without a limb or character are ignored.
 */
#include "ragdoll/MineScript.h"

#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "ragdoll/CharacterSetup.h"
#include "ragdoll/Limb.h"

namespace crash {

void MineScript::OnTriggerEnter(Collider& other) {
  const Limb* limb = Limb::Of(other.Object());
  CharacterSetup* character = limb ? limb->Character() : nullptr;
  if (!character) return;
  Log::Info("Mine \"" + Object().Name() + "\": \"" + other.Object().Name() + "\" of \"" +
            character->Object().Name() + "\" touched it");
  // The second vector points from the mine to the touching limb.
  character->ExplodeBody(character->GetNode().Position(), other.GetNode().Position() - GetNode().Position());
}

}  // namespace crash
