#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// A form could not be opened.
class OpenUIFormFailureEventArgs final : public GameEventArgsOf<OpenUIFormFailureEventArgs> {
 public:
  int SerialId = 0;  // the id the open was given
  std::string UIFormAssetName;
  std::string UIGroupName;
  bool PauseCoveredUIForm = false;
  std::string ErrorMessage;        // names the asset and the problem
  const void* UserData = nullptr;  // the opener's context object (FormContext::Identity); compared by identity only

  void Clear() override {
    SerialId = 0;
    UIFormAssetName.clear();
    UIGroupName.clear();
    PauseCoveredUIForm = false;
    ErrorMessage.clear();
    UserData = nullptr;
  }
};

}  // namespace crash
