#pragma once
// The cutting volume of a gear or saw blade: when the vehicle body ("Player") enters its trigger,
// it announces the hit (EventBulletAttack, at once) and plays the cutting sound.

#include "platform/engine/Component.h"

namespace crash {

class GearSlicer : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace crash
