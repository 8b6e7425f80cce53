#pragma once
// Reading the animation layer's JSON files (clips, controllers, skinned meshes) with problems
// that name the file and the place inside it, "Animations/Hop.clip.json: curves[2].rotation[0]:
// expected [t, x, y, z], got array of 3". Every reader collects all the problems it finds, not
// only the first, and keeps going with a safe value so later problems are reported too.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace crash {

class AnimJsonReader {
 public:
  /// `fileName` is how problems name the file (relative to GameMain).
  AnimJsonReader(std::string fileName, std::vector<std::string>& errors)
      : m_FileName(std::move(fileName)), m_Errors(errors) {}

  const std::string& FileName() const { return m_FileName; }
  bool Failed() const { return m_Errors.size() > m_ErrorsAtStart; }

  /// The document, or nullopt after reporting "not valid JSON: ...".
  std::optional<nlohmann::json> Parse(std::string_view text);
  /// "<file>: <where>: <problem>" (or "<file>: <problem>" when `where` is empty).
  void Error(std::string_view where, std::string_view problem);

  /// Reports every key of `object` that is not in `allowed`; false when `object` is no JSON object.
  bool CheckObject(const nlohmann::json& object, std::string_view where, std::initializer_list<std::string_view> allowed);

  // Typed reads of object[key]. A missing key gives `fallback`, reported when `required`;
  // a value of the wrong type is reported and gives `fallback`.
  std::string String(const nlohmann::json& object, const char* key, std::string_view where, bool required,
                     std::string fallback = {});
  float Number(const nlohmann::json& object, const char* key, std::string_view where, bool required, float fallback = 0);
  bool Bool(const nlohmann::json& object, const char* key, std::string_view where, bool required, bool fallback = false);
  /// An array value (nullptr, reported, when it is something else; nullptr, silent, when absent and optional).
  const nlohmann::json* Array(const nlohmann::json& object, const char* key, std::string_view where, bool required);

  /// `value` as exactly `count` numbers, or nullopt (reported as "expected <shape>").
  std::optional<std::vector<float>> Numbers(const nlohmann::json& value, std::size_t count, std::string_view where,
                                            std::string_view shape);
  std::optional<Vec3> ReadVec3(const nlohmann::json& value, std::string_view where);

  /// A number that a float holds (finite, within its range), else nothing.
  static std::optional<float> FloatOf(const nlohmann::json& value);
  /// "string", "bool", "array of 2", ... for problems.
  static std::string Describe(const nlohmann::json& value);
  /// "curves[2]" and the like.
  static std::string Index(std::string_view where, std::size_t index);
  static std::string Member(std::string_view where, std::string_view key);

 private:
  std::string m_FileName;
  std::vector<std::string>& m_Errors;
  std::size_t m_ErrorsAtStart = m_Errors.size();
};

/// The whole file as text; false with `problem` set ("file not found", "cannot be read").
bool ReadAnimAssetFile(const std::filesystem::path& path, std::string& text, std::string& problem);

}  // namespace crash
