#pragma once
// The shape shared by the framework's load notifications of configurations, data tables and
// dictionaries: each success and failure class is this template over itself.

#include <string>

#include "platform/framework/AssetLoadResult.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/framework/ReferencePool.h"

namespace crash {

template <class Derived>
class AssetLoadEventArgs : public GameEventArgsOf<Derived> {
 public:
  std::string Name;                // the item loaded, e.g. "DefaultConfig" or "Scene"
  std::string AssetName;           // its asset path
  float Duration = 0.0f;           // seconds of real time the load took
  const void* UserData = nullptr;  // what the requester passed; compared by identity only
  std::string ErrorMessage;        // failures only: "<asset name>: [line <n>: ]<problem>"

  /// A pooled event filled from a load result.
  static Pooled<Derived> Create(const AssetLoadResult& result) {
    Pooled<Derived> e = ReferencePool::Acquire<Derived>();
    e->Name = result.Name;
    e->AssetName = result.AssetName;
    e->Duration = result.Duration;
    e->UserData = result.UserData;
    e->ErrorMessage = result.ErrorMessage;
    return e;
  }

  void Clear() override {
    Name.clear();
    AssetName.clear();
    Duration = 0.0f;
    UserData = nullptr;
    ErrorMessage.clear();
  }
};

}  // namespace crash
