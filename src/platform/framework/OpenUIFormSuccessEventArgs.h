#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

class UIFormLogic;

/// A form has opened.
class OpenUIFormSuccessEventArgs final : public GameEventArgsOf<OpenUIFormSuccessEventArgs> {
 public:
  int SerialId = 0;                  // the open form's id, valid until it closes
  std::string UIFormAssetName;
  UIFormLogic* FormLogic = nullptr;  // the opened form's logic; owned by the form service
  float Duration = 0.0f;             // seconds of real time the open took
  const void* UserData = nullptr;    // the opener's context object (FormContext::Identity); compared by identity only

  void Clear() override {
    SerialId = 0;
    UIFormAssetName.clear();
    FormLogic = nullptr;
    Duration = 0.0f;
    UserData = nullptr;
  }
};

}  // namespace crash
