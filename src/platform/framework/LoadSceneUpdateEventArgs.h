#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// A scene load has progressed.
class LoadSceneUpdateEventArgs final : public GameEventArgsOf<LoadSceneUpdateEventArgs> {
 public:
  std::string SceneAssetName;
  float Progress = 0.0f;           // 0 to 1
  const void* UserData = nullptr;  // what the requester passed; compared by identity only

  void Clear() override {
    SceneAssetName.clear();
    Progress = 0.0f;
    UserData = nullptr;
  }
};

}  // namespace crash
