#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The run continues from the last stored revive point.
class EventReLife final : public GameEventArgsOf<EventReLife> {
 public:
  void Clear() override {}
};

}  // namespace crash
