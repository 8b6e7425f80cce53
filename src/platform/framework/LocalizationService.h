#pragma once
// Localization: the current language and the localized strings by key. Main thread only.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "platform/framework/AssetLoadResult.h"
#include "platform/framework/DictionaryText.h"
#include "platform/framework/Language.h"
#include "platform/framework/TextAssetLoadQueue.h"

namespace crash {

class LocalizationService {
 public:
  /// `assetsRoot`: the folder that holds GameMain/. `systemLanguage`: the device's language, the
  /// current language until it is changed.
  LocalizationService(std::filesystem::path assetsRoot, Language systemLanguage);

  Language SystemLanguage() const { return m_SystemLanguage; }
  Language CurrentLanguage() const { return m_Language; }
  /// Strings already loaded stay; load the new language's dictionary to replace them.
  void SetCurrentLanguage(Language language) { m_Language = language; }

  /// The language chosen for editor-resource runs; Unspecified when none is chosen.
  Language EditorLanguage() const { return m_EditorLanguage; }
  void SetEditorLanguage(Language language) { m_EditorLanguage = language; }

  /// Called when a load of ReadData ends, inside Update().
  void SetLoadCallbacks(AssetLoadCallbacks callbacks) { m_Callbacks = std::move(callbacks); }
  /// Asks to load the dictionary `dictionaryName` from the asset `assetName` in the current
  /// language; it completes in a later Update(), reporting through the load callbacks.
  void ReadData(std::string dictionaryName, std::string assetName, int priority, const void* userData);
  void Update();

  /// Takes the current language's strings of a dictionary text at once (see DictionaryText.h).
  /// False, with `error` set to "line <n>: <problem>", when the text is not valid.
  bool ParseData(std::string_view text, std::string& error);

  /// The localized string; for a key without one, the key itself, with a warning the first time.
  std::string GetString(std::string_view key) const;
  bool HasRawString(std::string_view key) const { return m_Strings.count(key) > 0; }
  /// False when the key has a string already.
  bool AddRawString(std::string_view key, std::string value);
  bool RemoveRawString(std::string_view key);
  void RemoveAllRawStrings() { m_Strings.clear(); }
  int DictionaryCount() const { return static_cast<int>(m_Strings.size()); }

 private:
  TextAssetLoadQueue m_Queue;
  AssetLoadCallbacks m_Callbacks;
  Language m_SystemLanguage;
  Language m_Language;
  Language m_EditorLanguage = Language::Unspecified;
  DictionaryStrings m_Strings;
  mutable std::set<std::string, std::less<>> m_WarnedKeys;
};

}  // namespace crash
