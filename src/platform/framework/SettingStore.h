#pragma once
// The persisted settings store: the player's progress and preferences, kept as one JSON file
// (settings.json) in a directory the caller chooses. Main thread only.
//
// Saving is atomic (a temporary file renamed over the old one), on Save(), on SaveChanges() (the
// framework calls it every frame once the frame's events are handled, so every change reaches
// the disk at once, and the changes of one frame as one write) and on Shutdown(). A file that
// cannot be parsed, is no regular file (a pipe, a link to a device) or is larger than
// kMaxFileBytes is kept aside as "settings.json.damaged-<n>", the store starts from defaults,
// and a warning names the file and the problem. When the file cannot even be read or kept
// aside, the store refuses to save, so what the player saved before is never overwritten.
//
// A save that fails keeps the previous file and the changes in memory; the next change tries
// again. The failure handler hears of the first failure after a success (so the player is told
// once, not at every retry).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace crash {

class SettingStore {
 public:
  static constexpr const char* kFileName = "settings.json";
  /// A larger file is kept aside unread: the settings are a few hundred bytes.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
  using SaveFailureHandler = std::function<void(const std::string& problem)>;

  /// Loads the file in `directory` when there is one; the directory is made at the first save.
  explicit SettingStore(std::filesystem::path directory);
  SettingStore(const SettingStore&) = delete;
  SettingStore& operator=(const SettingStore&) = delete;
  /// Shuts down (saving unsaved changes).
  ~SettingStore();

  const std::filesystem::path& FilePath() const { return m_Path; }

  bool Has(std::string_view name) const;
  bool Remove(std::string_view name);
  void RemoveAll();
  int Count() const { return static_cast<int>(m_Values.size()); }

  // Getters return `fallback` when the setting is absent; a setting of another type also gives
  // `fallback`, with a warning naming it. An integer reads as a float; nothing else converts.
  bool GetBool(std::string_view name, bool fallback = false) const;
  int GetInt(std::string_view name, int fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  std::string GetString(std::string_view name, std::string fallback = {}) const;
  /// A JSON object (e.g. "TimeDic", level number to seconds), or nothing.
  std::optional<nlohmann::json> GetObject(std::string_view name) const;

  void SetBool(std::string_view name, bool value);
  void SetInt(std::string_view name, int value);
  /// A value that is not finite is refused with a warning (the file format cannot hold it).
  void SetFloat(std::string_view name, float value);
  void SetString(std::string_view name, std::string value);
  /// Refused with a warning unless `value` is a JSON object.
  void SetObject(std::string_view name, nlohmann::json value);

  /// Writes the file now. False, with an error logged that names the file, when it could not be
  /// written (the previous file is then untouched) or saving is refused (see above).
  bool Save();
  /// Saves when something changed since the last save or failed attempt; false only when that
  /// save failed.
  bool SaveChanges();
  /// True when something changed since the last successful save (or the load).
  bool HasUnsavedChanges() const { return m_Dirty; }
  /// Called with the logged problem when saving starts failing.
  void SetSaveFailureHandler(SaveFailureHandler handler) { m_OnSaveFailure = std::move(handler); }
  /// Saves unsaved changes. Called by the destructor too.
  void Shutdown();

 private:
  void Load();
  /// Why the file cannot be read as settings without opening it, or "" when it may be.
  std::string UnsuitableFile() const;
  void SetDamagedAside(const std::string& problem);
  bool Failed(const std::string& problem);
  const nlohmann::json* Find(std::string_view name) const;
  void WarnType(std::string_view name, const char* wanted) const;
  void Store(std::string_view name, nlohmann::json value);

  std::filesystem::path m_Path;
  nlohmann::json m_Values = nlohmann::json::object();
  bool m_Dirty = false;
  bool m_ChangedSinceAttempt = false;  // a change since the last save attempt
  bool m_Failing = false;              // the last save attempt failed
  SaveFailureHandler m_OnSaveFailure;
  bool m_SaveRefused = false;  // the file on disk could be neither read nor moved aside
};

}  // namespace crash
