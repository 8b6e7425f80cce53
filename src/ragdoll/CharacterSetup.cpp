/*
 * Takes hits on a character, tracks health per limb and overall, and decides when a limb comes off
 * or the character becomes a ragdoll. ApplyDamage finds a row by the hit object's tag, and the
 * row's member pointers select the health, flag, parts and model that the shared code works on.
 * Cuts run through CutLimb and SpawnBodyPart, deaths through RagdollDeath. Handlers on target are
 * told of hits and explosions; with pooling, cut parts and replacement ragdolls are objects
 * already in the scene, and their appearance is not announced.
 */
#include "ragdoll/CharacterSetup.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RigidBodyConstraints.h"
#include "ragdoll/IGorvaneEventHandler.h"
#include "ragdoll/IGorvaneExplosionEventHandler.h"
#include "ragdoll/IGorvaneHitEventHandler.h"
#include "ragdoll/RagdollLogic.h"

namespace crash {
namespace {

void SetCollidersEnabled(const CharacterSetup::ObjectList& objects, bool enabled) {
  for (SceneObject* object : objects)
    if (object)
      for (Collider* collider : object->GetComponents<Collider>()) collider->SetEnabled(enabled);
}

bool AllowsCut(const CharacterSetup& c, CutRule rule, int weaponType) {
  switch (rule) {
    // Weapon types are ordered: a threshold of 2 lets types 2 and above cut.
    case CutRule::Head: return c.useHeadDismember && c.weaponTypeForHead <= weaponType;
    case CutRule::Limbs: return c.useBodyDismember && c.weaponTypeForLimbs <= weaponType;
    case CutRule::Body: return c.useBodyDismember && c.weaponTypeForBody <= weaponType;
    case CutRule::Never: return false;
  }
  return false;
}

}  // namespace

void CharacterSetup::Awake() {
  // With loadPrevious the stored healths must survive, and a pooled character is reset in OnEnable
  // instead, each time it is enabled.
  if (!loadPrevious && !usePooling) ResetHealths();
}

void CharacterSetup::OnEnable() {
  if (!usePooling || loadPrevious) return;
  ResetHealths();
  ClearCutFlags();
}

void CharacterSetup::ResetHealths() {
  health = maxHealth;
  headHealth = maxHeadHealth;
  rightHandHealth = maxRightHandHealth;
  leftHandHealth = maxLeftHandHealth;
  rightLegHealth = maxRightLegHealth;
  leftLegHealth = maxLeftLegHealth;
  rightUpperArmHealth = maxRightUpperArmHealth;
  leftUpperArmHealth = maxLeftUpperArmHealth;
  rightForArmHealth = maxRightForArmHealth;
  leftForArmHealth = maxLeftForArmHealth;
  extra1Health = maxExtra1Health;
  extra2Health = maxExtra2Health;
  extra3Health = maxExtra3Health;
  extra4Health = maxExtra4Health;
}

void CharacterSetup::ClearCutFlags() {
  for (bool* flag : {&headOff, &rightUpperOff, &leftUpperOff, &leftLegOff, &rightLegOff, &rightForArmOff,
                     &leftForArmOff, &rightHandOff, &leftHandOff, &upperBodyOff, &lowerBodyOff, &extra1Off,
                     &extra2Off, &extra3Off, &extra4Off})
    *flag = false;
}

void CharacterSetup::EnsureTarget() {
  if (!target) target = &Object();
}

void CharacterSetup::ApplyDamage(float damage, SceneObject& hitobj, int weaponType, Vec3 attackDirection,
                                 Vec3 attackerPosition) {
  EnsureTarget();
  const LimbRow& row = LimbRowForTag(hitobj.Tag());
  // The member access binds tighter than the product, so this is damage times the limb's
  // multiplier: 10 at 1.5 gives 15.
  damageAMT = damage * this->*row.Multiplier;
  // A limb is cut once: a later hit on what is left of it (a collider of another list) must not
  // throw a second copy of the same part.
  const bool allowed = row.Parts && !(this->*row.Parts).empty() && !(this->*row.CutFlag) &&
                       AllowsCut(*this, row.Rule, weaponType);
  // A limb with its own health is cut when that runs out. A row without one is cut, under
  // CutRule::Body, only by a hit that uses up the overall health: with 20 left, 25 damage cuts and
  // 15 does not.
  if (row.Health) {
    float& limb = this->*row.Health;
    limb -= damageAMT;
    if (limb <= 0) {
      // Held at 0, so a limb emptied by a weapon too weak to cut it can still come off at a later
      // hit from a stronger type.
      limb = 0;
      if (allowed) CutLimb(row, hitobj, attackDirection, attackerPosition);
    }
  } else if (row.Rule == CutRule::Body && health - damageAMT <= 0 && allowed) {
    CutLimb(row, hitobj, attackDirection, attackerPosition);
  }
  // The overall health loses the full amount even when the limb had less left, and it may go below
  // 0.
  health -= damageAMT;
  limbID = row.Id;
  // Sent after the healths and limbID are updated, so handlers read the state after the hit.
  target->ForEachEnabled<IGorvaneHitEventHandler>([&](IGorvaneHitEventHandler& h) { h.OnLimbHit(row.Id); });
  if (health <= 0 && canSpawn && useAutomaticRagdoll) {
    // Cleared before the routine starts, so further hits during ragdollWaitTime do not start a
    // second death.
    canSpawn = false;
    StartRoutine(RagdollDeath(attackerPosition, attackDirection));
  }
}

void CharacterSetup::CutLimb(const LimbRow& row, SceneObject& hitobj, Vec3 attackDirection, Vec3 attackerPosition) {
  Log::Info("Character \"" + Object().Name() + "\": " + std::string(row.Tag) + " cut off");
  // From here on ApplyDamage refuses to cut this limb again, until ClearCutFlags.
  this->*row.CutFlag = true;
  for (SceneObject* part : this->*row.Parts) {
    if (part) part->SetActive(false);
    SetCollidersEnabled(this->*row.Colliders, false);
  }
  SpawnBodyPart(row.Id, this->*row.Model, attackerPosition, attackDirection, hitobj);
}

void CharacterSetup::SpawnBodyPart(int limb, const std::string& bodyPart, Vec3 attackPosition, Vec3 attackDirection,
                                   SceneObject& hitObj) {
  SceneObject* part = nullptr;
  if (usePooling) {
    part = FindPooled(bodyPart);
  } else {
    part = CloneAtCharacter(bodyPart);
    if (!part) return;
    // Called before the transforms are copied, so handlers get the part at the character's place
    // but still in its template's pose. Relies on target being set, which ApplyDamage does through
    // EnsureTarget.
    target->ForEachEnabled<IGorvaneEventHandler>(
        [&](IGorvaneEventHandler& h) { h.OnLimbDeath(limb, part, &hitObj, attackPosition, attackDirection); });
  }
  if (part) CopyOriginalTransforms(Object(), *part);
}

SceneObject* CharacterSetup::CloneAtCharacter(const std::string& templateName) {
  FrameworkRoot* framework = FrameworkRoot::Current();
  if (!framework || templateName.empty()) return nullptr;
  SceneFileResult built = framework->Loader().InstantiateTemplate(templateName, GetWorld());
  if (!built || built.Roots.empty()) return nullptr;
  // Only the first root is placed and returned, so the whole part or ragdoll should hang below it.
  SceneObject& clone = *built.Roots.front();
  clone.GetNode().SetPositionAndRotation(GetNode().Position(), GetNode().Rotation());
  if (auto* logic = clone.GetComponent<RagdollLogic>()) logic->parent = this;
  return &clone;
}

SceneObject* CharacterSetup::FindPooled(const std::string& path) const {
  const std::string_view whole(path);
  const std::size_t slash = whole.find('/');
  // "Pool/Head" looks for a child "Head" below a root "Pool"; a path without a slash names the
  // root itself. If a root of that name lacks the child, the next namesake is tried.
  const std::string_view rootName = whole.substr(0, slash);
  for (SceneObject* root : Object().GetScene().Roots()) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (SceneObject* found = root->FindChild(whole.substr(slash + 1))) return found;
  }
  return nullptr;
}

void CharacterSetup::CopyOriginalTransforms(SceneObject& original, SceneObject& spawned) {
  // Parents are set before their children, so placing a parent cannot shift a child that is
  // already in position. Children pair up by name with the first namesake; one without a match
  // keeps its own pose, as does everything below it.
  spawned.GetNode().SetPositionAndRotation(original.GetNode().Position(), original.GetNode().Rotation());
  for (SceneObject* child : spawned.Children())
    for (SceneObject* namesake : original.Children())
      if (namesake->Name() == child->Name()) {
        CopyOriginalTransforms(*namesake, *child);
        break;
      }
}

Routine CharacterSetup::RagdollDeath(Vec3 /*position*/, Vec3 /*direction*/) {
  EnsureTarget();
  // The death plays out only after this delay; until then the character stays as it is and can
  // still take hits.
  co_await WaitSeconds{ragdollWaitTime};
  if (advancedRagdoll)
    BecomeRagdollItself();
  else
    ReplaceByRagdoll();
}

void CharacterSetup::BecomeRagdollItself() {
  for (Collider* collider : Object().GetComponentsInChildren<Collider>()) {
    RigidBody* body = collider->GetComponent<RigidBody>();
    if (!body) continue;
    if (collider->Enabled()) {
      collider->SetIsTrigger(false);
      body->SetIsKinematic(false);
    } else {
      // A body whose collider is disabled, as on a cut limb, has nothing to stop its fall, so it
      // goes without gravity.
      body->SetIsKinematic(false);
      body->SetUseGravity(false);
    }
  }
  // Comes after the loop, so the main body ends up kinematic even if the loop has just freed it.
  if (auto* body = GetComponent<RigidBody>()) body->SetIsKinematic(true);
  if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
  if (!usePooling) StartRoutine(DestroyMainObject());
}

void CharacterSetup::ReplaceByRagdoll() {
  Log::Info("Character \"" + Object().Name() + "\": ragdoll death");
  if (usePooling) {
    if (SceneObject* pooled = FindPooled(ragdoll)) CopyOriginalTransforms(Object(), *pooled);
  } else if (!ragdoll.empty()) {
    // The character's own body and collider go first, as the ragdoll is placed at the same spot
    // and would otherwise collide with them.
    if (auto* body = GetComponent<RigidBody>()) GetWorld().Destroy(*body);
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(false);
    if (SceneObject* clone = CloneAtCharacter(ragdoll)) {
      target->ForEachEnabled<IGorvaneEventHandler>([&](IGorvaneEventHandler& h) { h.OnDeath(clone); });
      CopyOriginalTransforms(Object(), *clone);
    }
    // Started even when no clone could be built, so the character is removed either way.
    StartRoutine(DestroyMainObject());
  }
  if (renderers) renderers->SetActive(false);
  if (skeleton) skeleton->SetActive(false);
}

Routine CharacterSetup::DestroyMainObject() {
  // The delays add up: a destroyTimer of 5 removes the object after about 5.1 seconds.
  co_await WaitSeconds{destroyTimer};
  GetWorld().Destroy(Object(), 0.1f);
}

void CharacterSetup::ExplodeBody(Vec3 position, Vec3 direction) {
  EnsureTarget();
  // Holds the character in place while the delayed death below is pending.
  if (auto* body = GetComponent<RigidBody>()) body->SetConstraints(RigidBodyConstraints::FreezeAll);
  target->ForEachEnabled<IGorvaneExplosionEventHandler>(
      [&](IGorvaneExplosionEventHandler& h) { h.OnExplosion(position, direction); });
  // Marks these limbs as gone, so a later hit cannot throw one of them as a separate part.
  for (bool* flag : {&headOff, &rightUpperOff, &leftUpperOff, &leftLegOff, &rightLegOff, &rightForArmOff,
                     &leftForArmOff, &rightHandOff, &leftHandOff, &upperBodyOff})
    *flag = true;
  if (renderers) renderers->SetActive(false);
  if (skeleton) skeleton->SetActive(false);
  // This waits ragdollWaitTime before acting, while the pieces below are thrown at once.
  StartRoutine(RagdollDeath(position, direction));
  for (const std::string& part : explosionParts) {
    SceneObject* clone = CloneAtCharacter(part);
    if (!clone) continue;
    for (RigidBody* body : clone->GetComponentsInChildren<RigidBody>()) {
      // The two impulses add up: a direction of (1, 0, 0) gives (10, 10, 0). An impulse is divided
      // by mass, so lighter pieces fly off faster.
      body->AddForce({0, 10, 0}, ForceMode::Impulse);
      body->AddForce(direction * 10, ForceMode::Impulse);
    }
  }
}

}  // namespace crash
