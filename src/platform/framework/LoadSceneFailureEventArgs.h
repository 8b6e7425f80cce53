#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// A scene could not be loaded.
class LoadSceneFailureEventArgs final : public GameEventArgsOf<LoadSceneFailureEventArgs> {
 public:
  std::string SceneAssetName;
  std::string ErrorMessage;        // names the file and the problem
  const void* UserData = nullptr;  // what the requester passed; compared by identity only

  void Clear() override {
    SceneAssetName.clear();
    ErrorMessage.clear();
    UserData = nullptr;
  }
};

}  // namespace crash
