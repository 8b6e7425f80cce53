#pragma once

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// The player chose the challenge mode in the menu.
class EventChallengeGame final : public GameEventArgsOf<EventChallengeGame> {
 public:
  void Clear() override {}
};

}  // namespace crash
