#include "vehicles/FlyChairPerson.h"

#include <utility>

#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "platform/framework/EventBus.h"
#include "vehicles/RiderDeathPose.h"

namespace crash {

void FlyChairPerson::OnEnable() {
  if (!GameEntry::IsReady()) return;
  m_Listening = true;
  GameEntry::Event().Subscribe(EventBulletAttack::EventId(), EventHandler(this, &FlyChairPerson::OnAttack));
}

void FlyChairPerson::OnDisable() {
  if (!std::exchange(m_Listening, false) || !GameEntry::IsReady()) return;
  GameEntry::Event().Unsubscribe(EventBulletAttack::EventId(), EventHandler(this, &FlyChairPerson::OnAttack));
}

void FlyChairPerson::OnAttack(EventSender, const GameEventArgs&) {
  anim = RiderDeathPose::Take(Object(), "Entity Group - FlyChair");
}

}  // namespace crash
