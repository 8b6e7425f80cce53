/*
 * Keeps the player's progress in memory and mirrors it to the settings store. Init reads the
 * stored values, replacing or repairing those it cannot use, and the setters then update field and
 * store together. The level record is one string that is split, changed and joined again on each
 * update, so its readers and writers must agree on the separators "|" and "_". Helpers that split
 * text return views, which are valid only while the source string lives.
 */
#include "data/PlayerData.h"

#include <charconv>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataServices.h"
#include "platform/engine/Log.h"
#include "platform/framework/SettingStore.h"

namespace crash {
namespace {

// These spellings are the keys of saved data; changing one would leave values already stored under
// it unread.
constexpr std::string_view kVehicleTypeKey = "VehicleType";
constexpr std::string_view kMyVehiclesKey = "MyVehicles";
constexpr std::string_view kAllLevelsKey = "AllLevels";
constexpr std::string_view kBeginnersCompleteKey = "BeginnersComplete";
constexpr std::string_view kNewestLevelKey = "NewestLevel";
constexpr std::string_view kCurrnetModeKey = "CurrnetMode";
constexpr std::string_view kTimeDicKey = "TimeDic";

// Returns at least one part: empty text gives one empty part, and adjacent separators give an
// empty part between them. The views point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find(separator, begin);
    parts.push_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

/// A whole non-negative decimal number, or nothing.
std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so the end check refuses "12a"; a
  // number too large for int is reported through `ec`.
  if (text.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
  return value;
}

/// An entry "<level>_<checkpoint>_<0|1>" of exactly that level, or false.
bool IsWellFormedEntry(std::string_view entry, int level) {
  const std::vector<std::string_view> fields = Split(entry, '_');
  return fields.size() == 3 && ParseCount(fields[0]) == level && ParseCount(fields[1]).has_value() &&
         (fields[2] == "0" || fields[2] == "1");
}

std::string Entry(int level, int checkPointIndex, int done) {
  return std::to_string(level) + "_" + std::to_string(checkPointIndex) + "_" + std::to_string(done);
}

std::string Join(const std::vector<std::string>& entries) {
  std::string joined;
  for (const std::string& entry : entries) {
    if (!joined.empty()) joined += '|';
    joined += entry;
  }
  return joined;
}

/// The record with one entry per level: entry n is the stored entry of level n when that one
/// is well formed, else the initial entry.
std::string RepairedLevels(std::string_view stored) {
  const std::vector<std::string_view> found = Split(stored, '|');
  std::vector<std::string> entries;
  for (int level = 1; level <= PlayerData::MAX_LEVEL; ++level) {
    // The size is tested before indexing, so a short record is filled up and surplus entries are
    // dropped. "1_2_1|x" becomes "1_2_1|2_0_0|3_0_0" and so on up to level 8.
    const bool kept = static_cast<int>(found.size()) >= level && IsWellFormedEntry(found[level - 1], level);
    entries.push_back(kept ? std::string(found[level - 1]) : Entry(level, 0, 0));
  }
  return Join(entries);
}

SettingStore& Settings() { return DataServices::Setting(); }

}  // namespace

void PlayerData::Init() {
  SettingStore& settings = Settings();
  const int vehicle = settings.GetInt(kVehicleTypeKey, 0);
  // The stored choice keeps one digit each for the first three vehicles in "MyVehicles"; the
  // motorbike is chosen by name only, so a stored 3 is refused like any other unknown number.
  if (vehicle < 0 || vehicle > static_cast<int>(VehicleType::RocketChair)) {
    Log::Warning("PlayerData: stored \"VehicleType\" " + std::to_string(vehicle) +
                 " is no vehicle type; using Bicycle");
  } else {
    // Must precede the "MyVehicles" default below, which is built from this field. A refused
    // number leaves the field's initial Bicycle.
    currentVehicle = static_cast<VehicleType>(vehicle);
  }
  myVehicles = settings.Has(kMyVehiclesKey) ? settings.GetString(kMyVehiclesKey) : GetMyVehicles();
  allLevels = settings.Has(kAllLevelsKey) ? settings.GetString(kAllLevelsKey) : GetOriginalLevels();
  const std::string repaired = RepairedLevels(allLevels);
  // The store is written only when the repair changed something, so an intact record causes no
  // write.
  if (repaired != allLevels) {
    Log::Warning("PlayerData: stored \"AllLevels\" \"" + allLevels + "\" does not hold one entry " +
                 "<level>_<checkpoint>_<0|1> for each of the " + std::to_string(MAX_LEVEL) +
                 " levels; repaired to \"" + repaired + "\"");
    SetAllLevels(repaired);
  }
  isFinishedBeginnersTutorial = settings.GetBool(kBeginnersCompleteKey, false);
  newestLevel = settings.GetInt(kNewestLevelKey, 1);
  if (newestLevel < 1) {
    // Below 1 the level list would lock every level, the first one too, for good.
    Log::Warning("PlayerData: stored \"NewestLevel\" " + std::to_string(newestLevel) + " is below 1; repaired to 1");
    newestLevel = 1;
    settings.SetInt(kNewestLevelKey, newestLevel);
  }
}

void PlayerData::SetCurrentVehicle(VehicleType value) {
  currentVehicle = value;
  Settings().SetInt(kVehicleTypeKey, static_cast<int>(value));
}

void PlayerData::SetCurrnetMode(std::string value) {
  currnetMode = std::move(value);
  Settings().SetString(kCurrnetModeKey, currnetMode);
}

void PlayerData::SetMyVehicles(std::string value) {
  myVehicles = std::move(value);
  Settings().SetString(kMyVehiclesKey, myVehicles);
}

void PlayerData::SetAllLevels(std::string value) {
  allLevels = std::move(value);
  Settings().SetString(kAllLevelsKey, allLevels);
}

void PlayerData::SetTimedic(std::map<int, float> value) {
  timedic = std::move(value);
  nlohmann::json object = nlohmann::json::object();
  // JSON object keys are strings, so level 3 with 41.5 seconds is stored as "3": 41.5.
  for (const auto& [level, seconds] : timedic) object[std::to_string(level)] = seconds;
  Settings().SetObject(kTimeDicKey, std::move(object));
}

void PlayerData::SetNewestLevel(int value) {
  Log::Info("改变变量");
  newestLevel = value;
  Settings().SetInt(kNewestLevelKey, value);
}

void PlayerData::SetIsFinishedBeginnersTutorial(bool value) {
  isFinishedBeginnersTutorial = value;
  Settings().SetBool(kBeginnersCompleteKey, value);
}

std::string PlayerData::GetMyVehicles() const {
  std::string vehicles = "00";
  const int number = static_cast<int>(currentVehicle);
  // Number 1 gives "010". The position may not exceed the length of "00", since
  // std::string::insert throws beyond it; Init calls this only after its range check.
  vehicles.insert(static_cast<std::size_t>(number), std::to_string(number));
  return vehicles;
}

std::string PlayerData::GetOriginalLevels() {
  std::vector<std::string> entries;
  for (int level = 1; level <= MAX_LEVEL; ++level) entries.push_back(Entry(level, 0, 0));
  return Join(entries);
}

std::string PlayerData::GetLevelStr(int level) const {
  const std::vector<std::string_view> entries = Split(allLevels, '|');
  if (level < 1 || level > static_cast<int>(entries.size())) {
    Log::Warning("PlayerData: no level record for level " + std::to_string(level) + " (levels 1 to " +
                 std::to_string(MAX_LEVEL) + ")");
    return {};
  }
  // Returns a copy, because the views point into `allLevels`, which a later SetAllLevels replaces.
  return std::string(entries[level - 1]);
}

void PlayerData::RefreshAllLevels(int level, int checkPointIndex, bool isCompleted) {
  if (level < 1 || level > MAX_LEVEL || checkPointIndex < 0) {
    Log::Warning("PlayerData: level record " + std::to_string(level) + " checkpoint " +
                 std::to_string(checkPointIndex) + " refused (levels 1 to " + std::to_string(MAX_LEVEL) + ")");
    return;
  }
  const std::string old = GetLevelStr(level);
  if (old.empty()) return;
  // Completion is never taken back: with "3_2_1" stored, a call for level 3, checkpoint 4, not
  // completed, writes "3_4_1".
  const int done = isCompleted || old.back() == '1' ? 1 : 0;
  std::vector<std::string> entries;
  for (std::string_view entry : Split(allLevels, '|')) entries.emplace_back(entry);
  // In range, because GetLevelStr returned a non-empty entry for this level from the same string.
  entries[level - 1] = Entry(level, checkPointIndex, done);
  SetAllLevels(Join(entries));
}

int PlayerData::GetCurPointIndex() const {
  const std::string entry = GetCurLevelStr();  // the fields below are views into it
  const std::vector<std::string_view> fields = Split(entry, '_');
  // A completed level starts over: "4_3_0" gives 3 but "4_3_1" gives 0. An empty entry splits into
  // one field and gives 0 as well.
  if (fields.size() != 3 || fields.back() == "1") return 0;
  return ParseCount(fields[1]).value_or(0);
}

std::optional<int> PlayerData::GetLevelPointIndex(int level) const {
  // Checked here so that a level out of range yields nothing without the warning GetLevelStr would
  // log.
  if (level < 1 || level > MAX_LEVEL) return std::nullopt;
  const std::string entry = GetLevelStr(level);
  const std::vector<std::string_view> fields = Split(entry, '_');
  return fields.size() == 3 ? ParseCount(fields[1]) : std::nullopt;
}

}  // namespace crash
