#pragma once
// The marker on every limb collider's object (on the "Limb" layer): leads a hazard from the struck
// collider to the character that owns it.

#include "platform/engine/Component.h"

namespace crash {

class CharacterSetup;

class Limb : public Component {
 public:
  /// The character's root object, which carries the CharacterSetup.
  SceneObject* parent = nullptr;

  /// The character this limb belongs to; null when the limb has lost it (after an explosion).
  CharacterSetup* Character() const;
  /// The Limb of `object` when it is on the "Limb" layer; null otherwise.
  static Limb* Of(const SceneObject& object);
};

}  // namespace crash
