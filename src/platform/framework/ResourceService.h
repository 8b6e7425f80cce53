#pragma once
// The resource system: where the game's assets are (the folder that holds GameMain/, the
// --assets folder), whether they are read in editor-resource mode, the current resource variant
// ("zh-cn", "en-us" ...) and the one-time initialisation the start-up procedures wait for.
// Main thread only.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crash {

class ResourceService {
 public:
  ResourceService(std::filesystem::path assetsRoot, bool editorResourceMode);

  const std::filesystem::path& AssetsRoot() const { return m_AssetsRoot; }
  /// True when assets are read from the editor's own folders; BaseService reports the same flag.
  bool EditorResourceMode() const { return m_EditorResourceMode; }

  /// The variant of localized resources; empty until set.
  const std::string& CurrentVariant() const { return m_CurrentVariant; }
  void SetCurrentVariant(std::string variant) { m_CurrentVariant = std::move(variant); }

  /// Asks to initialise the resources; `onComplete` runs in a later Update() once the assets
  /// folder has been found. A missing GameMain folder logs an error naming it, and the callback
  /// never runs. Asking again after completion runs the new callback in the next Update().
  void InitResources(std::function<void()> onComplete);
  bool IsInitialized() const { return m_Initialized; }

  /// The file of an asset name ("Assets/GameMain/Scenes/Menu.scene").
  std::filesystem::path AssetFile(std::string_view assetName) const;
  bool HasAsset(std::string_view assetName) const;

  void Update();

 private:
  std::filesystem::path m_AssetsRoot;
  bool m_EditorResourceMode = false;
  std::string m_CurrentVariant;
  std::vector<std::function<void()>> m_Pending;
  bool m_Initialized = false;
  bool m_ReportedMissing = false;
};

}  // namespace crash
