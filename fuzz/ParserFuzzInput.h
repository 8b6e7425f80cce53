#pragma once
// What the fuzz targets of the game's file and argument parsers check, shared with the unit test
// that replays their seed corpora. Whatever the bytes, a parser must not crash, hang or read out
// of bounds (the sanitizers watch that), and each check below adds what the game relies on: a
// refusal always says why and names the file, and what is accepted holds only sane values.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "data/PlayerData.h"
#include "flow/BuildInfo.h"
#include "platform/anim/AnimationClipFile.h"
#include "platform/anim/AnimatorControllerFile.h"
#include "platform/anim/SkinnedMeshFile.h"
#include "platform/framework/ConfigService.h"
#include "platform/framework/DictionaryText.h"
#include "platform/framework/SceneFileParser.h"
#include "platform/render/TextureFile.h"

namespace crash::fuzz {

/// Every problem names `fileName` first; a result comes with no problem, a refusal with some.
inline bool Reported(bool accepted, const std::vector<std::string>& errors, const std::string& fileName) {
  for (const std::string& error : errors)
    if (error.rfind(fileName + ": ", 0) != 0) return false;
  return accepted == errors.empty();
}

/// The first byte picks a scene (even) or a template (odd); includes are never found.
inline bool SceneFileBehaves(std::string_view input) {
  if (input.empty()) return true;
  const SceneFileKind kind = input[0] % 2 ? SceneFileKind::Template : SceneFileKind::Scene;
  const std::string name = kind == SceneFileKind::Scene ? "Scenes/Fuzz.scene" : "Entities/Fuzz.tmpl";
  const TemplateIncluder none = [](const std::string&) { return IncludedTemplate{nullptr, "file not found"}; };
  std::vector<std::string> errors;
  const bool accepted = ParseSceneFile(input.substr(1), name, kind, none, errors).has_value();
  return Reported(accepted, errors, name);
}

inline bool AnimationClipBehaves(std::string_view text) {
  std::vector<std::string> errors;
  const auto clip = ParseAnimationClip(text, "Fuzz", "Animations/Fuzz.clip.json", errors);
  return Reported(clip != nullptr, errors, "Animations/Fuzz.clip.json") && (!clip || (std::isfinite(clip->Length) && clip->Length > 0));
}

/// Any clip a controller names exists, as an empty one-second clip.
inline bool AnimatorControllerBehaves(std::string_view text) {
  const ClipResolver clips = [](const std::string& name, std::string&) {
    std::vector<std::string> ignored;
    return ParseAnimationClip(R"({"length": 1, "curves": []})", name, "Animations/" + name + ".clip.json", ignored);
  };
  std::vector<std::string> errors;
  const auto controller = ParseAnimatorController(text, "Fuzz", "Animations/Fuzz.controller.json", clips, errors);
  return Reported(controller != nullptr, errors, "Animations/Fuzz.controller.json");
}

inline bool SkinnedMeshBehaves(std::string_view text) {
  std::vector<std::string> errors;
  const auto mesh = ParseSkinnedMesh(text, "Fuzz", "Models/Fuzz.mesh.json", errors);
  return Reported(mesh != nullptr, errors, "Models/Fuzz.mesh.json");
}

/// Every bad line is reported by its number; every action kept has a finite time and offset.
inline bool InputScriptBehaves(std::string_view text) {
  const InputScript script = InputScript::Parse(text, "fuzz.txt");
  for (const std::string& error : script.Errors)
    if (error.rfind("fuzz.txt line ", 0) != 0) return false;
  for (const ScriptAction& action : script.Actions)
    if (!std::isfinite(action.Seconds) || action.Seconds < 0 || !std::isfinite(action.Offset.x) ||
        !std::isfinite(action.Offset.y))
      return false;
  return true;
}

/// A refused dictionary says why and adds nothing.
inline bool DictionaryBehaves(std::string_view text) {
  DictionaryStrings strings;
  std::string error;
  const bool accepted = ParseDictionaryText(text, Language::ChineseSimplified, strings, error);
  return accepted ? error.empty() : !error.empty() && strings.empty();
}

inline bool ConfigBehaves(std::string_view text) {
  ConfigService config{""};
  std::string error;
  const bool accepted = config.ParseData(text, error);
  return accepted == error.empty();
}

inline bool BuildInfoBehaves(std::string_view text) {
  std::string error;
  const bool accepted = BuildInfo::Parse(text, error).has_value();
  return accepted == error.empty();
}

/// A picture comes within the size limit with all its pixels; a refusal names the file.
inline bool PictureBehaves(std::string_view bytes) {
  std::string error;
  const std::optional<Image> image = TextureFile::Decode(bytes, "Fuzz.png", error);
  if (!image) return error.rfind("Texture Fuzz.png: ", 0) == 0;
  return image->Width > 0 && image->Height > 0 && image->Width <= TextureFile::kMaxSize &&
         image->Height <= TextureFile::kMaxSize &&
         image->Rgba.size() == static_cast<std::size_t>(image->Width) * image->Height * 4;
}

/// The arguments are the input's lines. A refusal says why; a start or flight names a level
/// that exists and a vehicle the game has.
inline bool CommandLineBehaves(std::string_view input) {
  std::vector<std::string> arguments;
  for (std::size_t begin = 0; begin <= input.size();) {
    const std::size_t end = std::min(input.find('\n', begin), input.size());
    arguments.emplace_back(input.substr(begin, end - begin));
    begin = end + 1;
  }
  const CommandLineResult result = CommandLine::Parse(arguments);
  if (!result.Ok()) return !result.Error.empty();
  const CommandLineOptions& o = result.Options;
  const auto isLevel = [](int level) { return level >= 1 && level <= PlayerData::MAX_LEVEL; };
  if (o.Start && (!isLevel(o.Start->Level) || o.Start->Vehicle.empty())) return false;
  if (o.FlyLevel && !isLevel(*o.FlyLevel)) return false;
  return !(o.Headless && !o.Screenshot.empty());
}

}  // namespace crash::fuzz
