/*
 * Loads queued text assets in batches: Enqueue records a request with its time, and Update reads,
 * parses and reports everything pending, highest priority first, before it returns.
 */
#include "platform/framework/TextAssetLoadQueue.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/framework/AssetPath.h"
#include "platform/framework/AtomicFile.h"

namespace crash {

void TextAssetLoadQueue::Enqueue(std::string name, std::string assetName, int priority, const void* userData) {
  Request request;
  request.Result.Name = std::move(name);
  request.Result.AssetName = std::move(assetName);
  request.Result.UserData = userData;
  request.Priority = priority;
  request.Asked = std::chrono::steady_clock::now();
  m_Pending.push_back(std::move(request));
}

void TextAssetLoadQueue::Update(const Parser& parse, const AssetLoadCallbacks& callbacks) {
  std::vector<Request> batch;
  // Taking the batch out first lets a callback call Enqueue without disturbing the loop; what it
  // adds waits for the next Update.
  batch.swap(m_Pending);
  std::stable_sort(batch.begin(), batch.end(),
                   [](const Request& a, const Request& b) { return a.Priority > b.Priority; });
  for (Request& request : batch) {
    AssetLoadResult& result = request.Result;
    std::string text;
    std::string error;
    // The parser runs only when the read succeeded; a failure of either takes the same path below.
    const bool loaded = ReadWholeFile(ResolveAssetFile(m_AssetsRoot, result.AssetName), text, error) &&
                        parse(text, error);
    // Taken before the callbacks run, so it covers the wait in the queue, the read and the parse.
    result.Duration = std::chrono::duration<float>(std::chrono::steady_clock::now() - request.Asked).count();
    if (loaded) {
      if (callbacks.Success) callbacks.Success(result);
    } else {
      result.ErrorMessage = result.AssetName + ": " + error;
      Log::Warning("Cannot load " + result.Name + ": " + result.ErrorMessage);
      if (callbacks.Failure) callbacks.Failure(result);
    }
  }
}

}  // namespace crash
