#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The rider reached the level's end point: the level is won.
class EventOpenResult final : public GameEventArgsOf<EventOpenResult> {
 public:
  void Clear() override {}
};

}  // namespace crash
