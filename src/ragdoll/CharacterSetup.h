#pragma once
// The damage, dismemberment and death controller of one humanoid character, on its root object
// (which also carries a rigid body and a collider).
//
// A hit (ApplyDamage) is classified by the tag of the struck collider's object through the limb
// table; it costs the limb and the overall health, may cut the limb (its parts hidden, its
// colliders off, a loose severed part put in its place) and, once the overall health is used up,
// starts one ragdoll death. ExplodeBody replaces the whole body by loose parts. Everything is
// reported by handler dispatch to `target` (the root object when unset).
//
// Templates are template files ("Entities/Character/Ragdoll.tmpl"); in pooled mode they name
// existing objects of the character's scene by path instead, which are posed rather than cloned,
// and the character is never destroyed. Main thread only.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "ragdoll/LimbTable.h"

namespace crash {

class CharacterSetup : public Component {
 public:
  std::string characterName = "Character Name";
  /// Health values are never reset by creation or activation.
  bool loadPrevious = false;
  SceneObject* target = nullptr;
  SceneObject* renderers = nullptr;
  SceneObject* skeleton = nullptr;
  bool usePooling = false;
  float destroyTimer = 10;
  bool canSpawn = false;
  bool useAutomaticRagdoll = true;
  std::string ragdoll;
  float ragdollWaitTime = 0.1f;
  bool destroyRagdolls = true;
  float bodyStayTime = 15;

  float health = 100, maxHealth = 100;
  float headHealth = 25, maxHeadHealth = 25;
  float rightHandHealth = 25, maxRightHandHealth = 25;
  float leftHandHealth = 25, maxLeftHandHealth = 25;
  float rightLegHealth = 100, maxRightLegHealth = 100;
  float leftLegHealth = 100, maxLeftLegHealth = 100;
  float rightUpperArmHealth = 50, maxRightUpperArmHealth = 50;
  float leftUpperArmHealth = 50, maxLeftUpperArmHealth = 50;
  float rightForArmHealth = 50, maxRightForArmHealth = 50;
  float leftForArmHealth = 50, maxLeftForArmHealth = 50;
  float extra1Health = 100, maxExtra1Health = 100;
  float extra2Health = 100, maxExtra2Health = 100;
  float extra3Health = 100, maxExtra3Health = 100;
  float extra4Health = 100, maxExtra4Health = 100;

  float criticalMultiplier = 10, headMultiplier = 5, handMultiplier = 0.3f, armMultiplier = 0.5f,
        legMultiplier = 0.5f, bodyMultiplier = 1, extra1Multiplier = 1, extra2Multiplier = 1,
        extra3Multiplier = 1, extra4Multiplier = 1;

  bool advancedRagdoll = false;
  bool useHeadDismember = false;
  bool useBodyDismember = false;
  bool useExplosion = false;

  int weaponTypeForHead = 0, weaponTypeForLimbs = 0, weaponTypeForBody = 0;

  using ObjectList = std::vector<SceneObject*>;
  ObjectList head, rightHands, leftHands, rightLegs, leftLegs, rightUpperArm, leftUpperArm, rightForArm, leftForArm,
      upperBody, lowerBody, extra1, extra2, extra3, extra4;
  SceneObject* rEye = nullptr;
  SceneObject* lEye = nullptr;
  /// The objects whose colliders belong to each part.
  ObjectList headColliders, rightHandColliders, leftHandColliders, rightLegColliders, leftLegColliders,
      rightUpperArmColliders, leftUpperArmColliders, rightForArmColliders, leftForArmColliders, upperBodyColliders,
      lowerBodyColliders, extra1Colliders, extra2Colliders, extra3Colliders, extra4Colliders;

  bool headOff = false, rightUpperOff = false, leftUpperOff = false, leftLegOff = false, rightLegOff = false,
       rightForArmOff = false, leftForArmOff = false, rightHandOff = false, leftHandOff = false, upperBodyOff = false,
       lowerBodyOff = false, extra1Off = false, extra2Off = false, extra3Off = false, extra4Off = false;

  std::string headModel, rightHandModel, leftHandModel, rightLegModel, leftLegModel, rightUpperArmModel,
      leftUpperArmModel, rightForArmModel, leftForArmModel, upperBodyModel, extra1Model, extra2Model, extra3Model,
      extra4Model;
  std::vector<std::string> explosionParts;

  void ApplyDamage(float damage, SceneObject& hitobj, int weaponType, Vec3 attackDirection, Vec3 attackerPosition);
  void ExplodeBody(Vec3 position, Vec3 direction);
  /// The ragdoll-death routine; the caller starts it on the character.
  Routine RagdollDeath(Vec3 position, Vec3 direction);

  /// Gives `spawned` the world pose of `original`, then recurses into children of the same name.
  static void CopyOriginalTransforms(SceneObject& original, SceneObject& spawned);

  float DamageAmount() const { return damageAMT; }
  int LastLimbID() const { return limbID; }

  void Awake() override;
  void OnEnable() override;
  void Start() override { canSpawn = true; }

 private:
  void EnsureTarget();
  void ResetHealths();
  void ClearCutFlags();
  void CutLimb(const LimbRow& row, SceneObject& hitobj, Vec3 attackDirection, Vec3 attackerPosition);
  void SpawnBodyPart(int limb, const std::string& bodyPart, Vec3 attackPosition, Vec3 attackDirection,
                     SceneObject& hitObj);
  /// The template's clone at the character's pose, linked back to this character; null when it
  /// cannot be had (the loader has said why).
  SceneObject* CloneAtCharacter(const std::string& templateName);
  /// The pooled body a template names in pooled mode (active or not); null when there is none.
  SceneObject* FindPooled(const std::string& path) const;
  void BecomeRagdollItself();
  void ReplaceByRagdoll();
  Routine DestroyMainObject();

  float damageAMT = 0;
  int limbID = 0;
};

}  // namespace crash
