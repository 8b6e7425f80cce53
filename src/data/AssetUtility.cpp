/*
 * Turns asset names into paths by plain joining: each getter picks a folder and an extension, and
 * one helper puts them behind the shared root. Nothing here looks at the disk or checks the name,
 * so a misspelt asset shows up only when its path is used.
 */
#include "data/AssetUtility.h"

namespace crash {
namespace {
constexpr std::string_view kRoot = "Assets/GameMain/";

// Adds no separators, so `folder` must end in a slash and `extension` start with a dot: "Music/",
// "Theme" and ".mp3" give "Assets/GameMain/Music/Theme.mp3". The four lengths are reserved up
// front so the appends need not reallocate.
std::string Path(std::string_view folder, std::string_view assetName, std::string_view extension) {
  std::string path;
  path.reserve(kRoot.size() + folder.size() + assetName.size() + extension.size());
  path.append(kRoot).append(folder).append(assetName).append(extension);
  return path;
}

std::string_view TextOrBytes(bool fromBytes) { return fromBytes ? ".bytes" : ".txt"; }
}  // namespace

std::string AssetUtility::GetConfigAsset(std::string_view assetName, bool fromBytes) {
  return Path("Configs/", assetName, TextOrBytes(fromBytes));
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
  return Path("DataTables/", assetName, TextOrBytes(fromBytes));
}

std::string AssetUtility::GetDictionaryAsset(Language language, std::string_view assetName, bool fromBytes) {
  // Held in a named string because Path takes only a view of it.
  const std::string folder = "Localization/" + std::string(LanguageName(language)) + "/Dictionaries/";
  // Dictionaries are .xml in text form, so TextOrBytes does not fit here.
  return Path(folder, assetName, fromBytes ? ".bytes" : ".xml");
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) { return Path("Fonts/", assetName, ".ttf"); }

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
  return Path("Scenes/", assetName, SceneExtension);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) { return Path("Music/", assetName, ".mp3"); }

std::string AssetUtility::GetSoundAsset(std::string_view assetName) { return Path("Sounds/", assetName, ".ogg"); }

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
  return Path("Entities/", assetName, TemplateExtension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
  return Path("UI/UIForms/", assetName, TemplateExtension);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
  return Path("UI/UISounds/", assetName, ".ogg");
}

}  // namespace crash
