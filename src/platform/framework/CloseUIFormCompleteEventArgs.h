#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// A form has closed.
class CloseUIFormCompleteEventArgs final : public GameEventArgsOf<CloseUIFormCompleteEventArgs> {
 public:
  int SerialId = 0;
  std::string UIFormAssetName;
  const void* UserData = nullptr;  // what the closer passed; compared by identity only

  void Clear() override {
    SerialId = 0;
    UIFormAssetName.clear();
    UserData = nullptr;
  }
};

}  // namespace crash
