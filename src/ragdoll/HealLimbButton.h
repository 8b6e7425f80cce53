#pragma once
// Beside a button of the healing screen: its click ("AddtoLimbHealth", sent by the button's
// layout call) heals the one limb of `limbID` through the MenuHealing on `menu`. A click carries
// no value of its own, so the limb's healing index lives here.

#include "platform/engine/Component.h"

namespace crash {

class HealLimbButton : public Component {
 public:
  SceneObject* menu = nullptr;
  /// The healing index (0 head, 3 right leg, 5 right upper arm, ...).
  int limbID = 0;

  void Awake() override;
};

}  // namespace crash
