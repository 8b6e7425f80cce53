#pragma once
// On the root of every body that replaces a living character (the ragdoll, a severed part, an
// explosion part): makes it match the character by hiding the parts the character has lost,
// showing stump blood where they were attached and switching off the colliders of hidden parts;
// it removes itself after the character's bodyStayTime.
//
// Cloned mode works once, when the clone starts; pooled mode works at every activation and also
// restores the parts that are not cut, so a reused body comes back whole. `parent` must be set
// before the clone starts (the character does that) or before a pooled body is shown.

#include <vector>

#include "platform/engine/Component.h"

namespace crash {

class CharacterSetup;

class RagdollLogic : public Component {
 public:
  using ObjectList = std::vector<SceneObject*>;

  CharacterSetup* parent = nullptr;
  bool usePooling = false;
  /// The severed upper body: keeps its own upper-body parts and never switches limb colliders.
  bool isUpperBody = false;
  /// A single loose part: nothing to hide.
  bool isSoloMesh = false;
  bool legOff = false;

  ObjectList head, rightHand, leftHand, rightLeg, leftLeg, rightUpperArm, leftUpperArm, rightForArm, leftForArm,
      upperBody, lowerBody, extra1, extra2, extra3, extra4;
  ObjectList headColliders, rightLegColliders, leftLegColliders, rightUpperArmColliders, leftUpperArmColliders,
      rightForArmColliders, leftForArmColliders, upperBodyColliders, lowerBodyColliders, extra1Colliders,
      extra2Colliders, extra3Colliders, extra4Colliders;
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

  void OnEnable() override;
  void Start() override;

 private:
  /// One group of parts: its objects, the colliders switched with them, its stump blood.
  struct Group {
    const ObjectList* Parts;
    const ObjectList* Colliders;  // null: none
    SceneObject* Blood;
    bool Cut;
    bool ShowsBlood;              // when cut: the stump is the one nearest the trunk
    bool SwitchesColliders;
    bool Restores;                // shown again when not cut (pooled mode)
  };
  std::vector<Group> Groups() const;
  static void ApplyCut(const Group& group);
  static void ApplyWhole(const Group& group);
  Routine DestroyRagdolls();
};

}  // namespace crash
