/*
 * Drops the chair's rider into its death pose on EventBulletAttack and keeps the animator that
 * RiderDeathPose::Take returns, which is null when the rider has none.
 */
#include "vehicles/FlyChairPerson.h"

#include <utility>

#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "platform/framework/EventBus.h"
#include "vehicles/RiderDeathPose.h"

namespace crash {

void FlyChairPerson::OnEnable() {
  // Without the game's services there is no bus to subscribe to; a rider enabled that early hears
  // no hit until it is enabled again.
  if (!GameEntry::IsReady()) return;
  m_Subscriptions.Add(GameEntry::Event(), EventBulletAttack::EventId(), EventHandler(this, &FlyChairPerson::OnAttack));
}

void FlyChairPerson::OnDisable() {
  m_Subscriptions.Clear();
}

void FlyChairPerson::OnAttack(EventSender, const GameEventArgs&) {
  anim = RiderDeathPose::Take(Object(), "Entity Group - FlyChair");
}

}  // namespace crash
