#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The speed-up button is held down.
class EventUpSpeed final : public GameEventArgsOf<EventUpSpeed> {
 public:
  void Clear() override {}
};

}  // namespace crash
