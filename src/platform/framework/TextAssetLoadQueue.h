#pragma once
// Requests to load text assets, completed by the owning service's Update() (never inside the
// call that asks), highest priority first and, within a priority, in the order asked.
// Main thread only; the files are small, so they are read on the main thread.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/AssetLoadResult.h"

namespace crash {

class TextAssetLoadQueue {
 public:
  /// Turns the text of a loaded asset into the service's data. Returns false and sets `error`
  /// ("line <n>: <problem>") when the text is not valid; the service then keeps its old data.
  using Parser = std::function<bool(const std::string& text, std::string& error)>;

  explicit TextAssetLoadQueue(std::filesystem::path assetsRoot) : m_AssetsRoot(std::move(assetsRoot)) {}

  void Enqueue(std::string name, std::string assetName, int priority, const void* userData);
  std::size_t PendingCount() const { return m_Pending.size(); }

  /// Completes every pending request: reads the file, parses it, then reports success or failure
  /// (a failure is also logged as a warning). Requests made by the callbacks wait for the next call.
  void Update(const Parser& parse, const AssetLoadCallbacks& callbacks);

 private:
  struct Request {
    AssetLoadResult Result;
    int Priority = 0;
    std::chrono::steady_clock::time_point Asked;
  };

  std::filesystem::path m_AssetsRoot;
  std::vector<Request> m_Pending;
};

}  // namespace crash
