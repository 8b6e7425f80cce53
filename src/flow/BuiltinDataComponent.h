#pragma once
// Data that ships inside the application and is there before any asset is loaded: the build
// description (JSON) and the default localization dictionary. Both texts are set when the
// application is assembled; the launch procedure parses them.

#include <filesystem>
#include <memory>
#include <string>

#include "flow/BuildInfo.h"
#include "platform/engine/Component.h"

namespace crash {

/// A built-in text and the file it came from (for messages).
struct BuiltinText {
  std::string AssetName;
  std::string Text;
};

class BuiltinDataComponent final : public Component {
 public:
  /// Where the application ships the build description and the default dictionary.
  static constexpr const char* BuildInfoAssetName = "Assets/GameMain/Configs/BuildInfo.txt";
  static constexpr const char* DefaultDictionaryAssetName = "Assets/GameMain/Localization/DefaultDictionary.xml";

  void SetBuildInfoTextAsset(BuiltinText text) { m_BuildInfoTextAsset = std::move(text); }
  void SetDefaultDictionaryTextAsset(BuiltinText text) { m_DefaultDictionaryTextAsset = std::move(text); }
  /// Reads both texts from their files below `assetsRoot` (the folder that holds GameMain/); a
  /// file that is missing leaves its text empty.
  void LoadBuiltinTexts(const std::filesystem::path& assetsRoot);

  /// The parsed build description; null until InitBuildInfo has parsed one.
  const crash::BuildInfo* BuildInfo() const { return m_BuildInfo.get(); }

  /// Parses the build-info text when there is one; a text that is not a build description is
  /// reported with a warning naming the file, and BuildInfo stays null.
  void InitBuildInfo();
  /// Hands the default dictionary text, when there is one, to the localization service for the
  /// current language; a damaged text is reported with a warning naming the file and line.
  void InitDefaultDictionary();

 private:
  BuiltinText m_BuildInfoTextAsset;
  BuiltinText m_DefaultDictionaryTextAsset;
  std::unique_ptr<crash::BuildInfo> m_BuildInfo;
};

}  // namespace crash
