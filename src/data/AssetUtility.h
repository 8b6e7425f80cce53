#pragma once
// Where the game's assets live. Every asset path is built here from an asset name (a file
// name without folder or extension), so the folder layout under Assets/GameMain/ is written
// down once.

#include <string>
#include <string_view>

#include "platform/framework/Language.h"

namespace crash {

class AssetUtility {
 public:
  /// Extension of scene files.
  static constexpr std::string_view SceneExtension = ".scene";
  /// Extension of saved object templates (entities, form layouts).
  static constexpr std::string_view TemplateExtension = ".tmpl";

  /// "Assets/GameMain/Configs/<name>.bytes" or ".txt".
  static std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
  /// "Assets/GameMain/DataTables/<name>.bytes" or ".txt".
  static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
  /// "Assets/GameMain/Localization/<language>/Dictionaries/<name>.bytes" or ".xml", with the
  /// language's name ("English").
  static std::string GetDictionaryAsset(Language language, std::string_view assetName, bool fromBytes);
  /// "Assets/GameMain/Fonts/<name>.ttf".
  static std::string GetFontAsset(std::string_view assetName);
  /// "Assets/GameMain/Scenes/<name>.scene".
  static std::string GetSceneAsset(std::string_view assetName);
  /// "Assets/GameMain/Music/<name>.mp3".
  static std::string GetMusicAsset(std::string_view assetName);
  /// "Assets/GameMain/Sounds/<name>.ogg".
  static std::string GetSoundAsset(std::string_view assetName);
  /// "Assets/GameMain/Entities/<name>.tmpl".
  static std::string GetEntityAsset(std::string_view assetName);
  /// "Assets/GameMain/UI/UIForms/<name>.tmpl".
  static std::string GetUIFormAsset(std::string_view assetName);
  /// "Assets/GameMain/UI/UISounds/<name>.ogg".
  static std::string GetUISoundAsset(std::string_view assetName);
};

}  // namespace crash
