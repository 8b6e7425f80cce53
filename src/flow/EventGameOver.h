#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The run has failed: show the lose result.
class EventGameOver final : public GameEventArgsOf<EventGameOver> {
 public:
  void Clear() override {}
};

}  // namespace crash
