#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// An asset that a loading scene depends on has loaded.
class LoadSceneDependencyAssetEventArgs final : public GameEventArgsOf<LoadSceneDependencyAssetEventArgs> {
 public:
  std::string SceneAssetName;
  std::string DependencyAssetName;
  int LoadedCount = 0;
  int TotalCount = 0;
  const void* UserData = nullptr;  // what the requester passed; compared by identity only

  void Clear() override {
    SceneAssetName.clear();
    DependencyAssetName.clear();
    LoadedCount = 0;
    TotalCount = 0;
    UserData = nullptr;
  }
};

}  // namespace crash
