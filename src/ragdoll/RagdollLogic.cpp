/*
 * Builds a table of part groups from the character's loss flags, then cuts or restores the groups
 * one by one. The table copies the flags when Groups is called, so each pass asks for a fresh one.
 * Start hides parts on cloned bodies and OnEnable on pooled ones, with usePooling choosing between
 * them; whichever acts also starts the removal wait if destroyRagdolls is set. Groups dereferences
 * parent unchecked, so both return early while it is null.
 */
#include "ragdoll/RagdollLogic.h"

#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "ragdoll/CharacterSetup.h"

namespace crash {
namespace {

// The list holds objects, not colliders: each Collider on an object is switched, and null entries
// are skipped.
void SetCollidersEnabled(const RagdollLogic::ObjectList* objects, bool enabled) {
  if (!objects) return;
  for (SceneObject* object : *objects)
    if (object)
      for (Collider* collider : object->GetComponents<Collider>()) collider->SetEnabled(enabled);
}

void SetActive(SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// Rows 0 to 10 are body parts and the extras start at index 11, which OnEnable relies on, so a new
// body row goes before the extras and raises kFirstExtra. A hand or forearm shows blood only if
// nothing above it on that arm is gone: with the right hand and forearm lost but the upper arm
// kept, the hand is hidden without blood and the forearm's blood shows.
std::vector<RagdollLogic::Group> RagdollLogic::Groups() const {
  const CharacterSetup& p = *parent;
  const bool limbColliders = !isUpperBody;
  const bool ownUpperBody = !upperBody.empty() && !isUpperBody;
  return {
      {&head, &headColliders, headBlood, p.headOff, true, limbColliders, true},
      {&rightHand, nullptr, rightHandBlood, p.rightHandOff, !p.rightForArmOff && !p.rightUpperOff, false, true},
      {&leftHand, nullptr, leftHandBlood, p.leftHandOff, !p.leftForArmOff && !p.leftUpperOff, false, true},
      {&rightLeg, &rightLegColliders, rightLegBlood, p.rightLegOff, true, limbColliders, true},
      {&leftLeg, &leftLegColliders, leftLegBlood, p.leftLegOff, true, limbColliders, true},
      {&rightUpperArm, &rightUpperArmColliders, rightUpperBlood, p.rightUpperOff, true, limbColliders, true},
      {&leftUpperArm, &leftUpperArmColliders, leftUpperBlood, p.leftUpperOff, true, limbColliders, true},
      {&rightForArm, &rightForArmColliders, rightForArmBlood, p.rightForArmOff, !p.rightUpperOff, limbColliders, true},
      {&leftForArm, &leftForArmColliders, leftForArmBlood, p.leftForArmOff, !p.leftUpperOff, limbColliders, true},
      // The severed upper body keeps its own trunk; a body without one has nothing to switch.
      {ownUpperBody ? &upperBody : nullptr, &upperBodyColliders, upperBodyBlood, p.upperBodyOff, true, true, true},
      {&lowerBody, &lowerBodyColliders, nullptr, p.lowerBodyOff, false, true, false},
      {&extra1, &extra1Colliders, extra1Blood, p.extra1Off, true, limbColliders, false},
      {&extra2, &extra2Colliders, extra2Blood, p.extra2Off, true, limbColliders, false},
      {&extra3, &extra3Colliders, extra3Blood, p.extra3Off, true, limbColliders, false},
      {&extra4, &extra4Colliders, extra4Blood, p.extra4Off, true, limbColliders, false},
  };
}

// The blood and collider steps go with each part object, so a group without objects changes
// neither.
void RagdollLogic::ApplyCut(const Group& group) {
  if (!group.Parts) return;
  for (SceneObject* part : *group.Parts) {
    SetActive(part, false);
    if (group.ShowsBlood) SetActive(group.Blood, true);
    if (group.SwitchesColliders) SetCollidersEnabled(group.Colliders, false);
  }
}

void RagdollLogic::ApplyWhole(const Group& group) {
  if (!group.Parts || !group.Restores) return;
  for (SceneObject* part : *group.Parts) {
    SetActive(part, true);
    SetActive(group.Blood, false);
    if (group.SwitchesColliders) SetCollidersEnabled(group.Colliders, true);
  }
}

void RagdollLogic::Start() {
  if (!parent) return;
  legOff = parent->rightLegOff || parent->leftLegOff;
  if (usePooling) return;
  if (parent->destroyRagdolls) StartRoutine(DestroyRagdolls());
  if (isSoloMesh) return;
  for (const Group& group : Groups())
    if (group.Cut) ApplyCut(group);
}

void RagdollLogic::OnEnable() {
  if (!usePooling || !parent) return;
  const std::vector<Group> groups = Groups();
  constexpr std::size_t kFirstExtra = 11;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const bool extra = i >= kFirstExtra;
    // A pooled solo mesh skips the body rows but still has its extras cut, while a cloned one
    // skips every row in Start.
    if (isSoloMesh && !extra) continue;
    if (groups[i].Cut)
      ApplyCut(groups[i]);
    else
      ApplyWhole(groups[i]);
  }
  if (parent->destroyRagdolls) StartRoutine(DestroyRagdolls());
}

Routine RagdollLogic::DestroyRagdolls() {
  // The stay time is read before the wait, and parent is not used after it.
  co_await WaitSeconds{parent->bodyStayTime};
  GetWorld().Destroy(Object(), 0.01f);
}

}  // namespace crash
