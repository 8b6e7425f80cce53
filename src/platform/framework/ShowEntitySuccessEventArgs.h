#pragma once

#include <typeinfo>

#include "platform/framework/GameEventArgs.h"

namespace crash {

class EntityLogic;

/// An entity has been shown.
class ShowEntitySuccessEventArgs final : public GameEventArgsOf<ShowEntitySuccessEventArgs> {
 public:
  int EntityId = 0;
  const std::type_info* LogicType = nullptr;  // the class of the entity's logic
  EntityLogic* Logic = nullptr;               // the shown entity's logic; owned by the entity service
  float Duration = 0.0f;                      // seconds of real time the show took
  const void* UserData = nullptr;             // what the requester passed (the entity data)

  void Clear() override {
    EntityId = 0;
    LogicType = nullptr;
    Logic = nullptr;
    Duration = 0.0f;
    UserData = nullptr;
  }
};

}  // namespace crash
