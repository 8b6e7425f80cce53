/*
 * Leads from a struck object to its character in two steps: Of finds the marker, then Character
 * follows parent to the root.
 */
#include "ragdoll/Limb.h"

#include "platform/engine/Layers.h"
#include "ragdoll/CharacterSetup.h"

namespace crash {

CharacterSetup* Limb::Character() const { return parent ? parent->GetComponent<CharacterSetup>() : nullptr; }

Limb* Limb::Of(const SceneObject& object) {
  static const int kLimbLayer = Layers::NameToLayer("Limb");
  return object.Layer() == kLimbLayer ? object.GetComponent<Limb>() : nullptr;
}

}  // namespace crash
