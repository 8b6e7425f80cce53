#pragma once
// The configuration store: named values read from configuration text assets ("DefaultConfig",
// with the integers "Scene.Menu" and "Scene.Game"). Main thread only.
//
// A configuration text is tab-separated like the data tables: a line starting with "#" is a
// comment, blank lines are skipped, and every other line is one value, with the name in column 1,
// a free comment in column 2 and the value in column 3 (column 0 is empty):
//
//   #<TAB>Default configuration
//   #<TAB>Name<TAB>Comment<TAB>Value
//   <TAB>Scene.Menu<TAB>menu scene id<TAB>1
//
// Double quotes around a column are dropped. A line with fewer than four columns, an empty name
// or a name given twice makes the whole text invalid: nothing of it is taken.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/framework/AssetLoadResult.h"
#include "platform/framework/TextAssetLoadQueue.h"

namespace crash {

class ConfigService {
 public:
  /// `assetsRoot`: the folder that holds GameMain/.
  explicit ConfigService(std::filesystem::path assetsRoot) : m_Queue(std::move(assetsRoot)) {}

  /// Called when a load of ReadData ends, inside Update().
  void SetLoadCallbacks(AssetLoadCallbacks callbacks) { m_Callbacks = std::move(callbacks); }

  /// Asks to load the configuration `configName` from the text asset `assetName`; it completes in
  /// a later Update(), higher `priority` first, reporting through the load callbacks with
  /// `userData`. Values of the text replace values of the same name already held.
  void ReadData(std::string configName, std::string assetName, int priority, const void* userData);
  /// Completes the loads asked for before this call.
  void Update();

  /// Parses a configuration text at once. False, with `error` set to "line <n>: <problem>",
  /// when it is not valid; nothing is taken then.
  bool ParseData(std::string_view text, std::string& error);

  bool HasConfig(std::string_view name) const { return m_Values.count(std::string(name)) > 0; }
  /// False when the name is already held.
  bool AddConfig(std::string_view name, std::string value);
  bool RemoveConfig(std::string_view name) { return m_Values.erase(std::string(name)) > 0; }
  void RemoveAllConfigs() { m_Values.clear(); }
  int Count() const { return static_cast<int>(m_Values.size()); }

  // Getters return `fallback` when the name is absent; a value that does not read as the type
  // also gives `fallback`, with a warning naming the configuration value.
  bool GetBool(std::string_view name, bool fallback = false) const;
  int GetInt(std::string_view name, int fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  std::string GetString(std::string_view name, std::string fallback = {}) const;

 private:
  const std::string* Find(std::string_view name) const;
  void WarnType(std::string_view name, const char* wanted) const;

  TextAssetLoadQueue m_Queue;
  AssetLoadCallbacks m_Callbacks;
  std::map<std::string, std::string, std::less<>> m_Values;
};

}  // namespace crash
