#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The rider was hit by a deadly hazard (bullet, mine or gear blade).
class EventBulletAttack final : public GameEventArgsOf<EventBulletAttack> {
 public:
  void Clear() override {}
};

}  // namespace crash
