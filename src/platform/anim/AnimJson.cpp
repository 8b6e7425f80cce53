/*
 * Turns JSON text into checked values and collects readable problems instead of throwing. Parse
 * gives the document, CheckObject looks for misspelt keys, and the typed reads fetch members,
 * falling back to a given value when one is missing or wrong. All of them report through Error
 * into the caller's list, which is how Failed can tell whether this reader added something.
 * FloatOf is the shared test for numbers, and Index and Member build the place names that problems
 * carry.
 */
#include "platform/anim/AnimJson.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace crash {

using nlohmann::json;

std::optional<json> AnimJsonReader::Parse(std::string_view text) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // A syntax error or a number beyond a double's range. nlohmann's messages start with
    // "[json.exception.parse_error.101] "; the rest is what matters.
    std::string message = e.what();
    if (const std::size_t end = message.find("] "); end != std::string::npos) message = message.substr(end + 2);
    Error("", "not valid JSON: " + message);
    return std::nullopt;
  }
}

void AnimJsonReader::Error(std::string_view where, std::string_view problem) {
  std::string line = m_FileName + ": ";
  if (!where.empty()) line.append(where).append(": ");
  line.append(problem);
  m_Errors.push_back(std::move(line));
}

bool AnimJsonReader::CheckObject(const json& object, std::string_view where, std::initializer_list<std::string_view> allowed) {
  if (!object.is_object()) {
    Error(where, "expected an object, got " + Describe(object));
    return false;
  }
  for (const auto& item : object.items()) {
    bool known = false;
    for (std::string_view key : allowed) known = known || key == item.key();
    // An unknown key is reported but does not make the result false, so the caller can go on and
    // find further problems.
    if (!known) Error(where, "unknown key \"" + item.key() + "\"");
  }
  return true;
}

std::string AnimJsonReader::String(const json& object, const char* key, std::string_view where, bool required,
                                   std::string fallback) {
  // In nlohmann's library, find on a value that is no object gives end(), so such a value is
  // treated as one with the key missing. A key that is present with null is a wrong type instead,
  // and is reported even when the key is optional.
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) Error(where, std::string("missing \"") + key + "\"");
    return fallback;
  }
  if (!it->is_string()) {
    Error(Member(where, key), "expected string, got " + Describe(*it));
    return fallback;
  }
  return it->get<std::string>();
}

float AnimJsonReader::Number(const json& object, const char* key, std::string_view where, bool required, float fallback) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) Error(where, std::string("missing \"") + key + "\"");
    return fallback;
  }
  // A number too large for a float, such as 1e39, is refused here like a wrong type, and Describe
  // then names the range as the cause.
  const std::optional<float> number = FloatOf(*it);
  if (!number) {
    Error(Member(where, key), "expected number, got " + Describe(*it));
    return fallback;
  }
  return *number;
}

bool AnimJsonReader::Bool(const json& object, const char* key, std::string_view where, bool required, bool fallback) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) Error(where, std::string("missing \"") + key + "\"");
    return fallback;
  }
  // Strict: 0, 1 and "true" are not taken as booleans.
  if (!it->is_boolean()) {
    Error(Member(where, key), "expected bool, got " + Describe(*it));
    return fallback;
  }
  return it->get<bool>();
}

const json* AnimJsonReader::Array(const json& object, const char* key, std::string_view where, bool required) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) Error(where, std::string("missing \"") + key + "\"");
    return nullptr;
  }
  if (!it->is_array()) {
    Error(Member(where, key), "expected array, got " + Describe(*it));
    return nullptr;
  }
  // Points into `object`, so it is valid only while that document lives unchanged. An empty array
  // gives a non-null pointer.
  return &*it;
}

std::optional<std::vector<float>> AnimJsonReader::Numbers(const json& value, std::size_t count, std::string_view where,
                                                          std::string_view shape) {
  std::vector<float> out;
  bool fits = value.is_array() && value.size() == count;
  // Testing `fits` first keeps value[i] from being reached when the value is no array or has
  // another length. The loop stops at the first bad element, so a value gives one problem at most.
  for (std::size_t i = 0; fits && i < count; ++i) {
    const std::optional<float> number = FloatOf(value[i]);
    fits = number.has_value();
    if (fits) out.push_back(*number);
  }
  if (!fits) {
    Error(where, "expected " + std::string(shape) + ", got " + Describe(value));
    return std::nullopt;
  }
  return out;
}

std::optional<Vec3> AnimJsonReader::ReadVec3(const json& value, std::string_view where) {
  const auto n = Numbers(value, 3, where, "[x, y, z]");
  if (!n) return std::nullopt;
  return Vec3{(*n)[0], (*n)[1], (*n)[2]};
}

std::optional<float> AnimJsonReader::FloatOf(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The test is negated so that NaN, which fails every comparison, is refused along with infinity.
  // It has to come before the cast, because converting a double outside float's range is undefined
  // behaviour.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(number);
}

std::string AnimJsonReader::Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "bool";
    case json::value_t::string: return "string";
    case json::value_t::object: return "object";
    case json::value_t::array: return "array of " + std::to_string(value.size());
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    // Asks FloatOf again so that a refused number does not read "expected number, got number".
    case json::value_t::number_float: return FloatOf(value) ? "number" : "number beyond a float's range";
    default: return "value";
  }
}

std::string AnimJsonReader::Index(std::string_view where, std::size_t index) {
  return std::string(where) + "[" + std::to_string(index) + "]";
}

std::string AnimJsonReader::Member(std::string_view where, std::string_view key) {
  // Member("curves[2]", "time") gives "curves[2].time". At the top level, Member("", "time") gives
  // "time" without a leading dot.
  return where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
}

bool ReadAnimAssetFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
  std::error_code ec;
  // The error_code overload does not throw. A folder, or a path that cannot be examined, also ends
  // up as "file not found".
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = "file not found";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // A file that could not be opened leaves `in` failed without end-of-file and is caught here. An
  // empty file sets the fail state on `buffer`, not on `in`, so it succeeds with empty text.
  // `text` is written only on success.
  if (!in && !in.eof()) {
    problem = "cannot be read";
    return false;
  }
  text = buffer.str();
  return true;
}

}  // namespace crash
