#pragma once
// On a character's message target: shows the stump blood of the living body when a limb is cut,
// only at the stump nearest the trunk.

#include "platform/engine/Component.h"
#include "ragdoll/IGorvaneEventHandler.h"

namespace crash {

class LimbBloodFX : public Component, public IGorvaneEventHandler {
 public:
  SceneObject* headBlood = nullptr;
  SceneObject* rightHandBlood = nullptr;
  SceneObject* leftHandBlood = nullptr;
  SceneObject* rightLegBlood = nullptr;
  SceneObject* leftLegBlood = nullptr;
  SceneObject* rightUpperBlood = nullptr;
  SceneObject* leftUpperBlood = nullptr;
  SceneObject* rightForArmBlood = nullptr;
  SceneObject* leftForArmBlood = nullptr;
  SceneObject* upperBodyBlood = nullptr;
  SceneObject* extra1Blood = nullptr;
  SceneObject* extra2Blood = nullptr;
  SceneObject* extra3Blood = nullptr;
  SceneObject* extra4Blood = nullptr;

  void OnLimbDeath(int limbID, SceneObject* spawnedLimb, SceneObject* removedLimb, Vec3 attackerPosition,
                   Vec3 attackerDirection) override;
  void OnDeath(SceneObject* /*ragdoll*/) override {}
};

}  // namespace crash
