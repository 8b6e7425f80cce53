/*
 * Stores configuration values as strings and converts them when a getter asks. Text arrives either
 * directly through ParseData or through the load queue, which Update drives with ParseData as its
 * parser. A text is first gathered in a local map and merged into the held values only when all of
 * it is valid.
 */
#include "platform/framework/ConfigService.h"

#include <charconv>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/framework/TextLines.h"

namespace crash {
namespace {

constexpr int kNameColumn = 1;
constexpr int kValueColumn = 3;

// Succeeds only if the whole text is consumed: "12px" stops at "p" and fails, as do an empty text,
// a leading space or plus sign, and a number out of range.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void ConfigService::ReadData(std::string configName, std::string assetName, int priority, const void* userData) {
  m_Queue.Enqueue(std::move(configName), std::move(assetName), priority, userData);
}

void ConfigService::Update() {
  // Queued texts go through the same parser as direct ones, so both follow the same rules.
  m_Queue.Update([this](const std::string& text, std::string& error) { return ParseData(text, error); }, m_Callbacks);
}

bool ConfigService::ParseData(std::string_view text, std::string& error) {
  std::map<std::string, std::string, std::less<>> parsed;
  // Covers this text only: a name already held from an earlier text is no duplicate and gets
  // replaced.
  std::map<std::string, int, std::less<>> lineOf;
  bool ok = true;
  // Records the problem with its line; ok carries the verdict out of the callback.
  const auto refuse = [&](int line, const std::string& problem) {
    error = "line " + std::to_string(line) + ": " + problem;
    ok = false;
    return false;
  };
  ForEachDataLine(text, [&](int line, std::string_view content) {
    const std::vector<std::string_view> columns = SplitColumns(content);
    // The value sits at index 3, so three columns are refused and four are enough.
    if (columns.size() <= kValueColumn) {
      return refuse(line, "expected at least " + std::to_string(kValueColumn + 1) + " tab-separated columns, found " +
                              std::to_string(columns.size()));
    }
    const std::string name(columns[kNameColumn]);
    if (name.empty()) return refuse(line, "the name (column " + std::to_string(kNameColumn) + ") is empty");
    if (const auto first = lineOf.find(name); first != lineOf.end()) {
      return refuse(line, "'" + name + "' is given twice (first on line " + std::to_string(first->second) + ")");
    }
    lineOf.emplace(name, line);
    parsed.emplace(name, std::string(columns[kValueColumn]));
    return true;
  });
  if (!ok) return false;
  // Reached only when no line was refused. Held names that the text does not mention keep their
  // values.
  for (auto& [name, value] : parsed) m_Values[name] = std::move(value);
  return true;
}

bool ConfigService::AddConfig(std::string_view name, std::string value) {
  // emplace does not overwrite: a value already held under this name stays.
  return m_Values.emplace(std::string(name), std::move(value)).second;
}

bool ConfigService::GetBool(std::string_view name, bool fallback) const {
  const std::string* value = Find(name);
  if (!value) return fallback;
  // Only these exact spellings count; "TRUE" or "yes" gives the fallback and a warning.
  if (*value == "true" || *value == "True" || *value == "1") return true;
  if (*value == "false" || *value == "False" || *value == "0") return false;
  WarnType(name, "bool");
  return fallback;
}

int ConfigService::GetInt(std::string_view name, int fallback) const {
  const std::string* value = Find(name);
  if (!value) return fallback;
  int number = 0;
  if (ParseNumber(*value, number)) return number;
  WarnType(name, "32-bit integer");
  return fallback;
}

float ConfigService::GetFloat(std::string_view name, float fallback) const {
  const std::string* value = Find(name);
  if (!value) return fallback;
  float number = 0.0f;
  if (ParseNumber(*value, number)) return number;
  WarnType(name, "float");
  return fallback;
}

std::string ConfigService::GetString(std::string_view name, std::string fallback) const {
  const std::string* value = Find(name);
  return value ? *value : fallback;
}

const std::string* ConfigService::Find(std::string_view name) const {
  const auto it = m_Values.find(name);
  return it == m_Values.end() ? nullptr : &it->second;
}

void ConfigService::WarnType(std::string_view name, const char* wanted) const {
  // Dereferences Find without a check, so the name must be held; the getters call this only after
  // their own lookup succeeded.
  Log::Warning("Config " + std::string(name) + ": '" + *Find(name) + "' is not a " + wanted + "; using the default");
}

}  // namespace crash
