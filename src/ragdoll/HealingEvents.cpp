/*
 * Passes each request on to the target's enabled handlers with its values unchanged: no clamping
 * or index check happens here, and a target without such a handler is simply not healed.
 */
#include "ragdoll/HealingEvents.h"

#include "ragdoll/IHealingEventHandler.h"

namespace crash {

void HealingEvents::HealTotal(float amount, SceneObject& target) {
  target.ForEachEnabled<IHealingEventHandler>([&](IHealingEventHandler& h) { h.AddHealth(amount); });
}

void HealingEvents::HealAllLimbs(float amount, SceneObject& target) {
  target.ForEachEnabled<IHealingEventHandler>([&](IHealingEventHandler& h) { h.AddLimbHealth(amount); });
}

void HealingEvents::HealSpecificLimb(float amount, int limbID, SceneObject& target) {
  target.ForEachEnabled<IHealingEventHandler>([&](IHealingEventHandler& h) { h.AddLimbHealthSelective(amount, limbID); });
}

}  // namespace crash
