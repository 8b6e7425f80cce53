#pragma once
// How a service reports the end of a load it was asked for (configurations, dictionaries).

#include <functional>
#include <string>

namespace crash {

struct AssetLoadResult {
  std::string Name;          // the item asked for, e.g. the configuration "DefaultConfig"
  std::string AssetName;     // its asset, e.g. "Assets/GameMain/Configs/DefaultConfig.txt"
  float Duration = 0.0f;     // seconds of real time from the request to the end
  const void* UserData = nullptr;  // what the requester passed; compared by identity only
  std::string ErrorMessage;  // on failure: "<asset name>: line <n>: <problem>" or "<asset name>: <problem>"
};

struct AssetLoadCallbacks {
  std::function<void(const AssetLoadResult&)> Success;
  std::function<void(const AssetLoadResult&)> Failure;
};

}  // namespace crash
