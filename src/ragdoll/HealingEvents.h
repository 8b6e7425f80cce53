#pragma once
// The sender of healing requests: each call goes to every enabled IHealingEventHandler on the one
// target object.

#include "platform/engine/Component.h"

namespace crash {

class HealingEvents : public Component {
 public:
  static void HealTotal(float amount, SceneObject& target);
  static void HealAllLimbs(float amount, SceneObject& target);
  static void HealSpecificLimb(float amount, int limbID, SceneObject& target);
};

}  // namespace crash
