#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The player asked to replay the current level from its start.
class EventReStart final : public GameEventArgsOf<EventReStart> {
 public:
  void Clear() override {}
};

}  // namespace crash
