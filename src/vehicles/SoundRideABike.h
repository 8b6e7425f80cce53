#pragma once
// On the bicycle's rider: the riding sound, and the fall when the rider is hit.
//
// BikeSound (a message the riding animation sends once a pedal turn) plays sound 7. On
// EventBulletAttack the rider leaves the bicycle and falls into its death pose (RiderDeathPose:
// below the entity group object "Entity Group - MyBike", its box collider, "IsDead", limp). The
// bicycle's rider seat takes it back when the bicycle is next shown. The subscription is held while the component is enabled. Main thread only.

#include "platform/engine/Component.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class Animator;

class SoundRideABike final : public Component {
 public:
  static constexpr int kRidingSoundId = 7;

  /// The rider's animation controller, taken at the hit.
  Animator* anim = nullptr;

  void BikeSound();
  void OnAttack(EventSender sender, const GameEventArgs& e);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
