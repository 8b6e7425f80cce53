/*
 * Looks up the result character by name once, then sets its animation parameters by id, so a
 * destroyed character is simply skipped.
 */
#include "ui/ResultMan.h"

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"

namespace crash {

ObjectId ResultMan::Find(const World& world) {
  const SceneObject* man = world.Find(kObjectName);
  // An object of that name without an Animator counts as none.
  return man && man->GetComponent<Animator>() ? man->Id() : 0;
}

void ResultMan::Set(const World& world, ObjectId id, std::string_view parameter, bool value) {
  const SceneObject* man = world.FindObject(id);
  if (Animator* anim = man ? man->GetComponent<Animator>() : nullptr) anim->SetBool(parameter, value);
}

}  // namespace crash
