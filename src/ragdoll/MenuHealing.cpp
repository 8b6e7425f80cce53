/*
 * Turns button messages into healing requests, with a separate fixed amount for the whole body,
 * one limb and all limbs. Every heal passes CanSend first, because the call dereferences target.
 * The HealingEvents calls are static, so the component found in Start only has to exist; a message
 * that arrives before Start heals nothing and logs the warning.
 */
#include "ragdoll/MenuHealing.h"

#include "flow/ProcedureSandbox.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ragdoll/HealingEvents.h"

namespace crash {

void MenuHealing::Awake() {
  OnMessage("AddTotalHealth", [this](const std::string&) { AddTotalHealth(); });
  OnMessage("AddtoAllLimbs", [this](const std::string&) { AddtoAllLimbs(); });
  OnMessage("MainMenu", [this](const std::string&) { MainMenu(); });
}

void MenuHealing::Start() { healing = GetComponent<HealingEvents>(); }

bool MenuHealing::CanSend() const {
  if (healing && target) return true;
  // With both missing, the warning names only HealingEvents.
  Log::Warning("MenuHealing \"" + Object().Path() + "\": " +
               (healing ? "no target to heal" : "no HealingEvents on the same object"));
  return false;
}

void MenuHealing::AddTotalHealth() {
  if (CanSend()) HealingEvents::HealTotal(kTotalAmount, *target);
}

void MenuHealing::AddtoLimbHealth(int limbID) {
  if (CanSend()) HealingEvents::HealSpecificLimb(kLimbAmount, limbID, *target);
}

void MenuHealing::AddtoAllLimbs() {
  if (CanSend()) HealingEvents::HealAllLimbs(kAllLimbsAmount, *target);
}

void MenuHealing::MainMenu() {
  if (ProcedureSandbox* sandbox = ProcedureSandbox::Running()) sandbox->MainMenu();
}

}  // namespace crash
