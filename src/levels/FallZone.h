#pragma once
// The floor of the drop beside and below a course: when the vehicle body ("Player") falls into
// its trigger, the ride ends as a hit does (EventBulletAttack, at once).

#include "platform/engine/Component.h"

namespace crash {

class FallZone : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace crash
