/*
 * Plays the riding sound when the object gets the message "BikeSound", and puts the rider into its
 * death pose on EventBulletAttack. The message handler is set in Awake, while the hit subscription
 * comes and goes with enabling.
 */
#include "vehicles/SoundRideABike.h"

#include <utility>

#include "data/SoundExtension.h"
#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "platform/anim/Animator.h"
#include "platform/framework/EventBus.h"
#include "vehicles/RiderDeathPose.h"

namespace crash {

void SoundRideABike::Awake() {
  // The message's text is ignored; its arrival alone plays the sound.
  OnMessage("BikeSound", [this](const std::string&) { BikeSound(); });
}

void SoundRideABike::OnEnable() {
  if (!GameEntry::IsReady()) return;
  m_Subscriptions.Add(GameEntry::Event(), EventBulletAttack::EventId(), EventHandler(this, &SoundRideABike::OnAttack));
}

void SoundRideABike::OnDisable() {
  m_Subscriptions.Clear();
}

void SoundRideABike::BikeSound() { SoundExtension::PlaySound(GameEntry::Sound(), kRidingSoundId, nullptr, nullptr); }

void SoundRideABike::OnAttack(EventSender, const GameEventArgs&) { anim = RiderDeathPose::Take(Object(), "Entity Group - MyBike"); }

}  // namespace crash
