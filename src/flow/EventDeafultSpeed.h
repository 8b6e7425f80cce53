#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// A speed button was released: back to the normal drive.
class EventDeafultSpeed final : public GameEventArgsOf<EventDeafultSpeed> {
 public:
  void Clear() override {}
};

}  // namespace crash
