/*
 * Reacts to a touch by the tag of the object touched and ignores other tags. For the vehicle, the
 * body is released first, the hit event then runs its handlers at once, and the push comes last,
 * so it acts on whatever state those handlers leave.
 */
#include "levels/Bullet.h"

#include "data/SoundExtension.h"
#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "levels/Blast.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"

namespace crash {

namespace {
constexpr int kExplosionSound = 8;
}  // namespace

void Bullet::OnTriggerEnter(Collider& other) {
  const Vec3 centre = GetNode().Position();
  if (other.Object().CompareTag("Player")) {
    Log::Info("Bullet命中Player");
    SoundExtension::PlaySound(GameEntry::Sound(), kExplosionSound, nullptr, nullptr);
    if (Explosion) ParticleEmitter::PlayEffect(*Explosion);
    Blast::Release(other, true);
    GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventBulletAttack>());
    Blast::Blow(other, power, centre, radius);
  } else if (other.Object().CompareTag("Person")) {
    // Passing false keeps the rider part's freeze flags, whereas the vehicle branch clears them.
    Blast::Release(other, false);
    Blast::Blow(other, power, centre, radius);
  }
}

}  // namespace crash
