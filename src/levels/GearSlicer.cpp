/*
 * Reports a vehicle's contact with a blade as a hit. FireNow runs the event's handlers within the
 * call, so they finish before the sound is requested. Unlike a Bullet hit, nothing here releases
 * or pushes the body.
 */
#include "levels/GearSlicer.h"

#include "data/SoundExtension.h"
#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/physics/Collider.h"

namespace crash {

namespace {
constexpr int kBladeSound = 10;
}  // namespace

void GearSlicer::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  Log::Info("GearSlicer: the vehicle ran into \"" + Object().Path() + "\"");
  GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventBulletAttack>());
  SoundExtension::PlaySound(GameEntry::Sound(), kBladeSound, nullptr, nullptr);
}

}  // namespace crash
