/*
 * Turns the JSON text into a BuildInfo with strict type checks. Parse reads the members one after
 * another through ReadMember, which uses IsInt for whole numbers and fills in the error text on a
 * mismatch.
 */
#include "flow/BuildInfo.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace crash {
namespace {

using Json = nlohmann::json;

/// A whole number an int holds (a larger one would wrap).
bool IsInt(const Json& value) {
  // Unsigned values are compared before any signed conversion, since a huge one could turn
  // negative. 2147483647 passes and 2147483648 does not.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  // A number written as 1.0 is a float to the parser and is refused.
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

/// Reads member `name` into `value` when present; false, with `error` set, for a wrong type.
template <class T>
bool ReadMember(const Json& object, const char* name, T& value, std::string& error) {
  const auto found = object.find(name);
  if (found == object.end()) return true;
  // A member that is present but null fails here too; only an absent one keeps its default.
  const bool fits = std::is_same_v<T, int> ? IsInt(*found) : found->is_string();
  if (!fits) {
    error = std::string("member \"") + name + "\" should be " + (std::is_same_v<T, int> ? "an integer" : "a string") +
            ", not " + found->type_name();
    return false;
  }
  value = found->get<T>();
  return true;
}

}  // namespace

std::optional<BuildInfo> BuildInfo::Parse(std::string_view text, std::string& error) {
  // With exceptions off, malformed text yields a discarded value.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  BuildInfo info;
  // The chain stops at the first bad member, so the error names that one.
  const bool ok = ReadMember(document, "GameVersion", info.GameVersion, error) &&
                  ReadMember(document, "InternalGameVersion", info.InternalGameVersion, error) &&
                  ReadMember(document, "CheckVersionUrl", info.CheckVersionUrl, error) &&
                  ReadMember(document, "StandaloneAppUrl", info.StandaloneAppUrl, error) &&
                  ReadMember(document, "IosAppUrl", info.IosAppUrl, error) &&
                  ReadMember(document, "AndroidAppUrl", info.AndroidAppUrl, error);
  if (!ok) return std::nullopt;
  return info;
}

}  // namespace crash
