#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// A scene has loaded.
class LoadSceneSuccessEventArgs final : public GameEventArgsOf<LoadSceneSuccessEventArgs> {
 public:
  std::string SceneAssetName;
  float Duration = 0.0f;           // seconds of real time the load took
  const void* UserData = nullptr;  // what the requester passed; compared by identity only

  void Clear() override {
    SceneAssetName.clear();
    Duration = 0.0f;
    UserData = nullptr;
  }
};

}  // namespace crash
