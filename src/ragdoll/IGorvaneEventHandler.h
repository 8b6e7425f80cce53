#pragma once
// What a character's message target hears when a limb is cut or the body turns into a ragdoll.

#include "platform/engine/Math.h"

namespace crash {

class SceneObject;

class IGorvaneEventHandler {
 public:
  virtual ~IGorvaneEventHandler() = default;
  /// `spawnedLimb` is the loose severed part; `removedLimb` is the struck collider's object,
  /// whose tag names the limb.
  virtual void OnLimbDeath(int limbID, SceneObject* spawnedLimb, SceneObject* removedLimb, Vec3 attackerPosition,
                           Vec3 attackerDirection) = 0;
  virtual void OnDeath(SceneObject* ragdoll) = 0;
};

}  // namespace crash
