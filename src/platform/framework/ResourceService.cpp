/*
 * Queues callbacks that wait for the resources and answers questions about asset files below one
 * root folder. InitResources only stores a callback; Update looks for the GameMain folder and then
 * runs what is queued.
 */
#include "platform/framework/ResourceService.h"

#include "platform/engine/Log.h"
#include "platform/framework/AssetPath.h"

namespace crash {

ResourceService::ResourceService(std::filesystem::path assetsRoot, bool editorResourceMode)
    : m_AssetsRoot(std::move(assetsRoot)), m_EditorResourceMode(editorResourceMode) {}

void ResourceService::InitResources(std::function<void()> onComplete) {
  if (onComplete) m_Pending.push_back(std::move(onComplete));
}

std::filesystem::path ResourceService::AssetFile(std::string_view assetName) const {
  return ResolveAssetFile(m_AssetsRoot, assetName);
}

bool ResourceService::HasAsset(std::string_view assetName) const {
  std::error_code ignored;
  // The error_code overload reports a failed lookup as false instead of throwing.
  return std::filesystem::is_regular_file(AssetFile(assetName), ignored);
}

void ResourceService::Update() {
  if (m_Pending.empty()) return;
  std::error_code ignored;
  const std::filesystem::path gameMain = m_AssetsRoot / "GameMain";
  if (!std::filesystem::is_directory(gameMain, ignored)) {
    // The error is logged once, but the callbacks stay queued, so later updates look for the
    // folder again.
    if (!m_ReportedMissing) Log::Error("cannot initialise the resources: there is no folder \"" + gameMain.string() + "\"");
    m_ReportedMissing = true;
    return;
  }
  m_Initialized = true;
  // Callbacks may ask again; those wait for the next Update.
  std::vector<std::function<void()>> callbacks = std::move(m_Pending);
  m_Pending.clear();
  for (const auto& callback : callbacks) callback();
}

}  // namespace crash
