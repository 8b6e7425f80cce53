/*
 * Checks one JSON value against the field kind it is meant for and converts it, or says in words
 * why it does not fit. ReadSceneFileValue picks the reader for the kind; a reader returns an empty
 * optional on failure and writes the reason into the problem string it is handed, which is the
 * result's own Problem. List kinds run a single-element reader over an array and put the element's
 * index in front of its problem. Object references come out as paths beside a null or empty value,
 * because the objects are looked up elsewhere. Nothing is logged or thrown on a misfit here: the
 * caller has to look at Problem before using Value.
 */
#include "platform/framework/SceneFileValue.h"

#include <climits>
#include <cmath>
#include <optional>

namespace crash {
namespace {

using nlohmann::json;

constexpr const char* kColorSpellings = "[r, g, b], [r, g, b, a] or \"#rrggbb\"";

std::string Expected(std::string_view what, const json& value) {
  return "expected " + std::string(what) + ", got " + DescribeSceneFileValue(value);
}

std::optional<float> ReadFloat(const json& value, std::string& problem) {
  if (!value.is_number()) {
    problem = Expected(FieldKindName(FieldKind::Float), value);
    return std::nullopt;
  }
  return value.get<float>();
}

// Works through double, which holds every int exactly, so the whole-number and range tests run
// before the cast. 3.0 gives 3, while 3.5 and 3000000000 are refused with the number itself in the
// problem, since "got number" would not explain them.
std::optional<int> ReadInt(const json& value, std::string& problem) {
  // Integral numbers written with a fraction ("3.0", as some tools write them) are accepted.
  if (value.is_number()) {
    const double d = value.get<double>();
    if (std::floor(d) == d && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    problem = "expected int, got " + value.dump();
    return std::nullopt;
  }
  problem = Expected(FieldKindName(FieldKind::Int), value);
  return std::nullopt;
}

/// `count` numbers in an array, written to `out`.
bool ReadFloats(const json& value, std::size_t count, float* out, std::string_view expected, std::string& problem) {
  // The length must match exactly; a wrong one is reported through the array's size, as in "got
  // array of 2".
  if (!value.is_array() || value.size() != count) {
    problem = Expected(expected, value);
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) {
      // Describes the bad element rather than the array. Elements before it are already in `out`,
      // so callers drop `out` when this returns false.
      problem = Expected(expected, value[i]) + " at index " + std::to_string(i);
      return false;
    }
    out[i] = value[i].get<float>();
  }
  return true;
}

std::optional<Vec2> ReadVec2(const json& value, std::string& problem) {
  float v[2];
  if (!ReadFloats(value, 2, v, FieldKindName(FieldKind::Vec2), problem)) return std::nullopt;
  return Vec2{v[0], v[1]};
}

std::optional<Vec3> ReadVec3(const json& value, std::string& problem) {
  float v[3];
  if (!ReadFloats(value, 3, v, FieldKindName(FieldKind::Vec3), problem)) return std::nullopt;
  return Vec3{v[0], v[1], v[2]};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "#rrggbb" or "#rrggbbaa"; each pair is a byte, taken as is (no gamma conversion).
std::optional<Color> ParseHexColor(const std::string& text) {
  // The length test comes first, so text[0] is not read from an empty string and the loop below
  // finds two digits for each pair.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give three pairs and nine give four; with three, the alpha keeps its starting
  // 1. For "#ff8000" the pairs start at positions 1, 3 and 5.
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // "80" is 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502; "ff" gives exactly 1.
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> ReadColor(const json& value, std::string& problem) {
  if (value.is_string()) {
    // A string that is not a hex colour ends here with its text quoted in the problem; it does not
    // fall through to the array form.
    if (auto c = ParseHexColor(value.get<std::string>())) return c;
    problem = "expected " + std::string(kColorSpellings) + ", got " + value.dump();
    return std::nullopt;
  }
  float v[4] = {1, 1, 1, 1};
  // Four elements are read as four, anything else is held to three. So [1, 0, 0] leaves the alpha
  // at 1, and an array of 2 or 5, or a value that is no array, fails the length test in
  // ReadFloats.
  const std::size_t n = value.is_array() && value.size() == 4 ? 4 : 3;
  if (!ReadFloats(value, n, v, kColorSpellings, problem)) return std::nullopt;
  return Color{v[0], v[1], v[2], v[3]};
}

std::optional<std::string> ReadString(const json& value, std::string& problem) {
  if (!value.is_string()) {
    problem = Expected(FieldKindName(FieldKind::String), value);
    return std::nullopt;
  }
  return value.get<std::string>();
}

std::optional<bool> ReadBool(const json& value, std::string& problem) {
  if (!value.is_boolean()) {
    problem = Expected(FieldKindName(FieldKind::Bool), value);
    return std::nullopt;
  }
  return value.get<bool>();
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    // An empty name marks a value that cannot be written by name, so it is left out of the list of
    // choices; ReadEnum skips it when matching too.
    if (n.empty()) continue;
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

std::optional<int> ReadEnum(const json& value, const std::vector<std::string>& names, std::string& problem) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // The position of the name is the value: with names {"Idle", "Run"}, "Run" reads as 1. The
    // comparison is exact, including upper and lower case.
    for (std::size_t i = 0; i < names.size(); ++i)
      if (!names[i].empty() && names[i] == text) return static_cast<int>(i);
    problem = "unknown value \"" + text + "\" (one of: " + JoinNames(names) + ")";
    return std::nullopt;
  }
  if (!value.is_number()) {
    problem = Expected("enumeration name or number", value);
    return std::nullopt;
  }
  std::optional<int> number = ReadInt(value, problem);
  // With three names the numbers 0 to 2 pass, and 3 is reported as "out of range 0..2". Without
  // names there is no range to check, so whatever int ReadInt accepts is kept. The empty test also
  // keeps size() - 1 below from wrapping round.
  if (number && !names.empty() && (*number < 0 || *number >= static_cast<int>(names.size()))) {
    problem = "value " + std::to_string(*number) + " out of range 0.." + std::to_string(names.size() - 1);
    return std::nullopt;
  }
  return number;
}

/// A path as written, or "" for null.
std::optional<std::string> ReadPath(const json& value, std::string& problem) {
  // Null is a valid "no object". Giving it an empty path rather than skipping it keeps the paths
  // of a reference list in step with the elements in the file.
  if (value.is_null()) return std::string();
  if (!value.is_string()) {
    problem = Expected(FieldKindName(FieldKind::ObjectRef), value);
    return std::nullopt;
  }
  return value.get<std::string>();
}

/// Reads every element of a list with `readOne`; the first bad element names its index.
template <class T, class ReadOne>
std::optional<std::vector<T>> ReadList(const json& value, FieldKind kind, std::string& problem, ReadOne&& readOne) {
  // `kind` serves only to name the expected list in the problem; what an element may be is up to
  // `readOne`.
  if (!value.is_array()) {
    problem = Expected(FieldKindName(kind), value);
    return std::nullopt;
  }
  std::vector<T> out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    std::optional<T> element = readOne(value[i], problem);
    if (!element) {
      // Reading stops at the first bad element and the partly filled list is dropped.
      problem = "element " + std::to_string(i) + ": " + problem;
      return std::nullopt;
    }
    out.push_back(std::move(*element));
  }
  return out;
}

/// Stores an optional result into the read, or leaves the problem set.
template <class T> void Take(std::optional<T>&& result, SceneFileValueRead& read) {
  // The type of the optional decides which alternative of the FieldValue is set, so each reader
  // must return the very type its kind stands for: int for Enum, for instance.
  if (result) read.Value = std::move(*result);
}

}  // namespace

std::string DescribeSceneFileValue(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "bool";
    case json::value_t::string: return "string";
    // The count is included because a wrong length is a common reason for an array not to fit;
    // "expected [x, y, z], got array" would hide it.
    case json::value_t::array: return "array of " + std::to_string(value.size());
    case json::value_t::object: return "object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "number";
    default: return value.type_name();
  }
}

SceneFileValueRead ReadSceneFileValue(const json& value, FieldKind kind, const std::vector<std::string>& enumNames) {
  SceneFileValueRead read;
  std::string& problem = read.Problem;
  switch (kind) {
    case FieldKind::Bool: Take(ReadBool(value, problem), read); break;
    case FieldKind::Int: Take(ReadInt(value, problem), read); break;
    case FieldKind::Float: Take(ReadFloat(value, problem), read); break;
    case FieldKind::String: Take(ReadString(value, problem), read); break;
    case FieldKind::Vec2: Take(ReadVec2(value, problem), read); break;
    case FieldKind::Vec3: Take(ReadVec3(value, problem), read); break;
    case FieldKind::Color: Take(ReadColor(value, problem), read); break;
    case FieldKind::Enum: Take(ReadEnum(value, enumNames, problem), read); break;
    case FieldKind::FloatList: Take(ReadList<float>(value, kind, problem, ReadFloat), read); break;
    case FieldKind::StringList: Take(ReadList<std::string>(value, kind, problem, ReadString), read); break;
    case FieldKind::Vec3List: Take(ReadList<Vec3>(value, kind, problem, ReadVec3), read); break;
    case FieldKind::ColorList: Take(ReadList<Color>(value, kind, problem, ReadColor), read); break;
    case FieldKind::ObjectRef:
      if (auto path = ReadPath(value, problem)) read.ReferencePaths.push_back(std::move(*path));
      // The cast selects the SceneObject* alternative of the value. It is set even when the path
      // was bad; Problem and the empty ReferencePaths show the failure.
      read.Value = static_cast<SceneObject*>(nullptr);
      break;
    case FieldKind::ObjectRefList:
      if (auto paths = ReadList<std::string>(value, kind, problem, ReadPath)) read.ReferencePaths = std::move(*paths);
      read.Value = std::vector<SceneObject*>{};
      break;
  }
  return read;
}

}  // namespace crash
