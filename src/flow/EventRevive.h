#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The rewarded video for a revive has been watched to the end.
class EventRevive final : public GameEventArgsOf<EventRevive> {
 public:
  void Clear() override {}
};

}  // namespace crash
