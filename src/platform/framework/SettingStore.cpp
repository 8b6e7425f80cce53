/*
 * Keeps named settings in memory as one JSON object and writes them to a single file in the given
 * folder. The constructor loads the file; getters fall back to the caller's default when a name is
 * missing or holds the wrong type, and setters change memory only until Save, SaveChanges or
 * Shutdown writes it out. A damaged file is renamed and kept. If the file can be neither read nor
 * moved away, m_SaveRefused blocks saving for the life of the store, so that defaults do not
 * replace settings that may still be good.
 */
#include "platform/framework/SettingStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/SettingsFile.h"

namespace crash {
namespace {

/// The float as the double with the same shortest decimal text, so the file shows 0.3, not
/// 0.30000001192092896, and reads back as the same float.
double ShortestDouble(float value) {
  char text[32];
  // to_chars writes the shortest text that reads back as the same float but adds no terminator,
  // which strtod needs; one byte of the buffer is held back for it.
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

/// The first free "<file>.damaged-<n>", n from 1.
std::filesystem::path DamagedName(const std::filesystem::path& file) {
  // Earlier damaged copies keep their names: if "damaged-1" is there, the next one becomes
  // "damaged-2".
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = file;
    candidate += ".damaged-" + std::to_string(n);
    std::error_code ignored;
    if (!std::filesystem::exists(candidate, ignored)) return candidate;
  }
}

}  // namespace

SettingStore::SettingStore(std::filesystem::path directory) : m_Path(std::move(directory) / kFileName) { Load(); }

// Unsaved changes are still written when the store goes away without an explicit Shutdown.
SettingStore::~SettingStore() { Shutdown(); }

void SettingStore::Load() {
  std::error_code error;
  // exists returns false both for a missing file and for a check that failed; only the error code
  // tells them apart. A missing file is normal and may be saved later, a failed check may hide a
  // real one.
  if (!std::filesystem::exists(m_Path, error)) {
    if (error) {
      Log::Warning("Settings file " + m_Path.string() + " cannot be checked (" + error.message() +
                   "); starting from defaults and not saving over it");
      m_SaveRefused = true;
    }
    return;  // a first start: defaults, nothing to keep
  }
  // Looked at before opening, because opening something like a pipe could wait without end, and a
  // huge file should not be pulled into memory.
  if (const std::string unsuitable = UnsuitableFile(); !unsuitable.empty()) {
    SetDamagedAside(unsuitable);
    return;
  }
  std::string text;
  std::string problem;
  // A file that cannot be read is not known to be damaged (it may be locked, say), so it stays in
  // place and only saving is turned off.
  if (!ReadWholeFile(m_Path, text, problem, kMaxFileBytes)) {
    Log::Warning("Settings file " + m_Path.string() + " cannot be read (" + problem +
                 "); starting from defaults and not saving over it");
    m_SaveRefused = true;
    return;
  }
  SettingsParseResult parsed = ParseSettingsText(text);
  if (!parsed.Ok) {
    SetDamagedAside(parsed.Problem);
    return;
  }
  // Reached only by a fully parsed file; on the other paths the values keep their starting state.
  // Loading does not mark anything as changed.
  m_Values = std::move(parsed.Values);
}

std::string SettingStore::UnsuitableFile() const {
  std::error_code error;
  // A folder is left where it is; reading it fails, and the store then refuses to save.
  if (std::filesystem::is_directory(m_Path, error)) return "";
  if (!std::filesystem::is_regular_file(m_Path, error)) return "not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(m_Path, error);
  // When the size cannot be found the file passes here, and the read, which has the same limit,
  // reports the trouble.
  if (!error && size > kMaxFileBytes) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) + " a settings file may hold";
  }
  return "";
}

void SettingStore::SetDamagedAside(const std::string& problem) {
  const std::filesystem::path aside = DamagedName(m_Path);
  std::error_code error;
  // Moving the file frees its name, so the next Save starts a new file and the damaged one can
  // still be looked into.
  std::filesystem::rename(m_Path, aside, error);
  if (error) {
    Log::Warning("Settings file " + m_Path.string() + " is damaged (" + problem + ") and cannot be kept aside (" +
                 error.message() + "); starting from defaults and not saving over it");
    m_SaveRefused = true;
    return;
  }
  Log::Warning("Settings file " + m_Path.string() + " is damaged (" + problem + "); kept it as " + aside.string() +
               " and started from defaults");
}

bool SettingStore::Has(std::string_view name) const { return Find(name) != nullptr; }

bool SettingStore::Remove(std::string_view name) {
  const bool removed = m_Values.erase(std::string(name)) > 0;
  // The two flags answer different questions: m_Dirty says memory differs from the last successful
  // save, m_ChangedSinceAttempt that something changed since Save was last tried, whether or not
  // it worked. Removing a missing name touches neither.
  m_Dirty = m_Dirty || removed;
  m_ChangedSinceAttempt = m_ChangedSinceAttempt || removed;
  return removed;
}

void SettingStore::RemoveAll() {
  // Both flags depend on whether there was anything to remove, so they are worked out before the
  // values are replaced.
  m_Dirty = m_Dirty || !m_Values.empty();
  m_ChangedSinceAttempt = m_ChangedSinceAttempt || !m_Values.empty();
  m_Values = nlohmann::json::object();
}

bool SettingStore::GetBool(std::string_view name, bool fallback) const {
  const nlohmann::json* value = Find(name);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  WarnType(name, "bool");
  return fallback;
}

int SettingStore::GetInt(std::string_view name, int fallback) const {
  const nlohmann::json* value = Find(name);
  if (!value) return fallback;
  // The library counts unsigned numbers as integers too, and parses non-negative ones as unsigned,
  // so the two forms are range-checked apart. 3000000000 is above 2147483647 and gives the
  // fallback with a warning; so does 2.0, which is stored as a floating-point number.
  if (value->is_number_integer() && !value->is_number_unsigned()) {
    const auto number = value->get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  } else if (value->is_number_unsigned() && value->get<std::uint64_t>() <= std::numeric_limits<int>::max()) {
    return static_cast<int>(value->get<std::uint64_t>());
  }
  WarnType(name, "32-bit integer");
  return fallback;
}

float SettingStore::GetFloat(std::string_view name, float fallback) const {
  const nlohmann::json* value = Find(name);
  if (!value) return fallback;
  if (value->is_number()) {
    const double number = value->get<double>();
    // Whole numbers are accepted as well. A value too large for a float, such as 1e300, turns
    // infinite when narrowed and is refused here.
    if (std::isfinite(static_cast<float>(number))) return static_cast<float>(number);
  }
  WarnType(name, "float");
  return fallback;
}

std::string SettingStore::GetString(std::string_view name, std::string fallback) const {
  const nlohmann::json* value = Find(name);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  WarnType(name, "string");
  return fallback;
}

std::optional<nlohmann::json> SettingStore::GetObject(std::string_view name) const {
  const nlohmann::json* value = Find(name);
  if (!value) return std::nullopt;
  if (value->is_object()) return *value;
  WarnType(name, "object");
  return std::nullopt;
}

void SettingStore::SetBool(std::string_view name, bool value) { Store(name, value); }

void SettingStore::SetInt(std::string_view name, int value) { Store(name, value); }

void SettingStore::SetFloat(std::string_view name, float value) {
  // JSON has no way to write infinity or NaN, so such a value could not be read back. The setting
  // keeps what it held before.
  if (!std::isfinite(value)) {
    Log::Warning("Setting " + std::string(name) + ": " + std::to_string(value) + " is not a finite number; not stored");
    return;
  }
  Store(name, ShortestDouble(value));
}

void SettingStore::SetString(std::string_view name, std::string value) { Store(name, std::move(value)); }

void SettingStore::SetObject(std::string_view name, nlohmann::json value) {
  if (!value.is_object()) {
    Log::Warning("Setting " + std::string(name) + ": a " + value.type_name() + " is not an object; not stored");
    return;
  }
  Store(name, std::move(value));
}

bool SettingStore::Save() {
  // Cleared before anything can fail, so that SaveChanges does not repeat a failing save, and its
  // error, until a setting changes again.
  m_ChangedSinceAttempt = false;
  if (m_SaveRefused) return Failed("the file on disk could not be read or kept aside");
  const std::filesystem::path folder = m_Path.parent_path();
  std::error_code error;
  // create_directories also returns false when the folder exists already, so only a set error code
  // counts as failure. An empty folder means the current directory and needs no making.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
      !std::filesystem::create_directories(folder, error) && error) {
    return Failed("the folder " + folder.string() + " cannot be made: " + error.message());
  }
  std::string problem;
  if (!WriteFileAtomically(m_Path, FormatSettingsText(m_Values), problem)) {
    return Failed(problem + "; the previous file is unchanged");
  }
  // Reset only after the write succeeded; a failed one leaves m_Dirty set for Shutdown to try
  // again. Clearing m_Failing lets the next failure be announced anew.
  m_Dirty = false;
  m_Failing = false;
  return true;
}

// True can mean there was nothing new to write since the last attempt, even if that attempt
// failed.
bool SettingStore::SaveChanges() { return !m_ChangedSinceAttempt || Save(); }

bool SettingStore::Failed(const std::string& problem) {
  Log::Error("Settings file " + m_Path.string() + " was not saved (" + problem + ")");
  // Each failure is logged, but the callback runs only for the first in a row: three failed saves
  // call it once, and it can run again after a save has worked.
  if (!m_Failing && m_OnSaveFailure) m_OnSaveFailure(problem);
  m_Failing = true;
  return false;
}

void SettingStore::Shutdown() {
  // Goes by m_Dirty, so changes left over from a failed save get one more try. After a successful
  // save a second call, such as the destructor's, writes nothing.
  if (m_Dirty) Save();
}

// The pointer leads into m_Values, so it must not be kept across a Store or a removal.
const nlohmann::json* SettingStore::Find(std::string_view name) const {
  const auto it = m_Values.find(name);
  return it == m_Values.end() ? nullptr : &*it;
}

void SettingStore::WarnType(std::string_view name, const char* wanted) const {
  // Looks the name up again without a null check; callers must have found the setting first.
  Log::Warning("Setting " + std::string(name) + " in " + m_Path.string() + " holds a " + Find(name)->type_name() +
               ", not a " + wanted + "; using the default");
}

void SettingStore::Store(std::string_view name, nlohmann::json value) {
  // Adds the name or replaces its value, whatever type it had. The store counts as changed even
  // when the new value equals the old one.
  m_Values[std::string(name)] = std::move(value);
  m_Dirty = true;
  m_ChangedSinceAttempt = true;
}

}  // namespace crash
