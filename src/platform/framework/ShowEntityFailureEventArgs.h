#pragma once

#include <string>
#include <typeinfo>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// An entity could not be shown.
class ShowEntityFailureEventArgs final : public GameEventArgsOf<ShowEntityFailureEventArgs> {
 public:
  int EntityId = 0;
  const std::type_info* LogicType = nullptr;  // the class of the entity's logic
  std::string EntityAssetName;
  std::string EntityGroupName;
  std::string ErrorMessage;        // names the asset and the problem
  const void* UserData = nullptr;  // what the requester passed (the entity data)

  void Clear() override {
    EntityId = 0;
    LogicType = nullptr;
    EntityAssetName.clear();
    EntityGroupName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
  }
};

}  // namespace crash
