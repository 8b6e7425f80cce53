#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The flying chair has landed after a flight and may take off again.
class EventOnChairCountinue final : public GameEventArgsOf<EventOnChairCountinue> {
 public:
  void Clear() override {}
};

}  // namespace crash
