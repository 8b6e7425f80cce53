#include "levels/Mine.h"

#include "data/SoundExtension.h"
#include "data/Tool.h"
#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "levels/Blast.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/physics/Collider.h"

namespace crash {

namespace {
constexpr int kExplosionSound = 8;
}  // namespace

void Mine::Start() {
  if (Random::Range(0, 2) == 0) {
    // Absent for the life of the level. The armed parts are left alone: activating them could
    // only bring back this very object when its own name starts with "dileiACT".
    Object().SetActive(false);
    return;
  }
  for (Node* node : Tool::FindAllChild(GetNode(), "dileiACT")) node->Owner().SetActive(true);
}

void Mine::OnTriggerEnter(Collider& other) {
  // A mine the vehicle already set off in this frame is gone, even before the end of the frame.
  if (Object().IsDestroyRequested()) return;
  if (other.Object().CompareTag("Player"))
    HitVehicle(other);
  else if (other.Object().CompareTag("Person"))
    HitRider(other);
}

void Mine::HitVehicle(Collider& other) {
  Log::Info("Bullet命中Player");
  SoundExtension::PlaySound(GameEntry::Sound(), kExplosionSound, nullptr, nullptr);
  Blast::ShowExplosion(GetWorld(), GetNode().Position());
  GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventBulletAttack>());
  Log::Info("地雷失败");
  // Released before the blast, so a held (kinematic) body flies as well.
  if (Blast::BodyAbove(other)) {
    Blast::Release(other, true);
    Blast::Blow(other, power, GetNode().Position(), radius);
  }
  GetWorld().Destroy(Object());
}

void Mine::HitRider(Collider& other) {
  Blast::Release(other, false);
  Blast::Blow(other, power, GetNode().Position(), radius);
}

}  // namespace crash
