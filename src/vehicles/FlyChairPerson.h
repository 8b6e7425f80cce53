#pragma once
// On the flying chair's rider: when the rider is hit (EventBulletAttack) it leaves the chair
// for the entity group object "Entity Group - FlyChair" and falls into its death pose
// (RiderDeathPose). The chair's rider seat takes it back when the chair is next shown. The
// subscription is held while the component is enabled. Main thread only.

#include "platform/engine/Component.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class Animator;

class FlyChairPerson final : public Component {
 public:
  /// The rider's animation controller, taken at the hit.
  Animator* anim = nullptr;

  void OnAttack(EventSender sender, const GameEventArgs& e);

  void OnEnable() override;
  void OnDisable() override;

 private:
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
