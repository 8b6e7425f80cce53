/*
 * Reports a fall with the same event that a cannon ball or a blade fires, so its listeners receive
 * one kind of hit. Rider parts tagged "Person" do not trigger it.
 */
#include "levels/FallZone.h"

#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/physics/Collider.h"

namespace crash {

void FallZone::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  Log::Info("FallZone: the vehicle fell off the course into \"" + Object().Path() + "\"");
  GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventBulletAttack>());
}

}  // namespace crash
