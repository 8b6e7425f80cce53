/*
 * Finds scene and template files by name, parses them, and hands the result to the builder only
 * when no problem was found. Each load runs with its own Session, which travels through
 * FindTemplate, ParseTemplate and the includer given to the parser; the parser calls that includer
 * for a nested template, so these functions recurse through it. Parsed templates outlive the load
 * in m_Templates, while failures are remembered only in the Session, so a later load tries the
 * file again.
 */
#include "platform/framework/SceneFileLoader.h"

#include <algorithm>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/SceneFileBuilder.h"

namespace crash {
namespace {

constexpr std::string_view kAssetPrefix = "Assets/GameMain/";
constexpr const char* kOutsideGameMain = "not a file name inside the GameMain folder";

/// The name relative to GameMain in plain form, or nothing when it would point outside the folder
/// (absolute, or climbing out with "..") or at no file at all.
std::optional<std::string> NormaliseName(std::string_view fileName) {
  // The result is also the key of m_Templates and of the Session's records, so different spellings
  // have to end up equal: "Assets/GameMain/Entities/./Mine.tmpl" and "Entities/Mine.tmpl" both
  // give "Entities/Mine.tmpl".
  if (fileName.starts_with(kAssetPrefix)) fileName.remove_prefix(kAssetPrefix.size());
  const std::filesystem::path normal = std::filesystem::path(fileName).lexically_normal();
  // Normalising moves any ".." that cannot be cancelled to the front, so testing the first part is
  // enough: "Scenes/../../x" becomes "../x".
  if (normal.empty() || normal.is_absolute() || !normal.has_filename() || *normal.begin() == "..") return std::nullopt;
  return normal.generic_string();
}

std::string DisplayName(std::string_view fileName) {
  return NormaliseName(fileName).value_or(std::string(fileName));
}

}  // namespace

SceneFileLoader::SceneFileLoader(std::filesystem::path assetsRoot) : m_AssetsRoot(std::move(assetsRoot)) {}

std::string SceneFileLoader::ReadFile(const std::string& name, std::string& problem) const {
  const std::filesystem::path file = m_AssetsRoot / "GameMain" / name;
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) {
    problem = std::filesystem::exists(file, ignored) ? "not a file" : "file not found";
    return {};
  }
  std::string text;
  // Callers test the problem and not the text, because an empty file also yields "".
  if (!ReadWholeFile(file, text, problem)) return {};
  return text;
}

IncludedTemplate SceneFileLoader::FindTemplate(std::string_view fileName, Session& session) {
  const std::optional<std::string> name = NormaliseName(fileName);
  if (!name) return {nullptr, kOutsideGameMain};
  if (const auto kept = m_Templates.find(*name); kept != m_Templates.end()) return {kept->second, {}};
  // Reading holds the chain of templates now being parsed, so a name found there includes itself,
  // directly or through others. If A includes B and B asks for A, the chain reads "A -> B -> A".
  // The lookup in m_Templates cannot catch this, as a template is stored only after its parse has
  // ended.
  if (std::find(session.Reading.begin(), session.Reading.end(), *name) != session.Reading.end()) {
    std::string chain;
    for (const std::string& reading : session.Reading) chain += reading + " -> ";
    return {nullptr, "recursive include: " + chain + *name};
  }
  // A broken template included many times is read, and its problems listed, once per call.
  if (const auto failed = session.Failed.find(*name); failed != session.Failed.end()) return {nullptr, failed->second};
  IncludedTemplate parsed = ParseTemplate(*name, session);
  if (parsed.Definition) {
    m_Templates.emplace(*name, parsed.Definition);
  } else {
    session.Failed.emplace(*name, parsed.Problem);
  }
  return parsed;
}

TemplateIncluder SceneFileLoader::IncluderFor(Session& session) {
  // Holds the session by reference, so the includer must not be used after the load that owns the
  // session has returned.
  return [this, &session](const std::string& included) { return FindTemplate(included, session); };
}

IncludedTemplate SceneFileLoader::ParseTemplate(const std::string& name, Session& session) {
  std::string problem;
  const std::string text = ReadFile(name, problem);
  // An unreadable file adds nothing to Errors here; the reason goes back in Problem, and the
  // caller reports it along with the name.
  if (!problem.empty()) return {nullptr, problem};
  // The name has to be on the list during the whole parse, since nested includes are looked up
  // from inside ParseSceneFile.
  session.Reading.push_back(name);
  std::optional<SceneFileDefinition> definition =
      ParseSceneFile(text, name, SceneFileKind::Template, IncluderFor(session), session.Errors);
  session.Reading.pop_back();
  if (!definition) return {nullptr, "not loaded: the file has errors"};
  return {std::make_shared<const SceneFileDefinition>(std::move(*definition)), {}};
}

void SceneFileLoader::Report(SceneFileResult& result, Session& session) {
  result.Errors = std::move(session.Errors);
  for (const std::string& error : result.Errors) Log::Error(error);
  // Any error withdraws the definition, and the callers take a missing definition as the sign to
  // build nothing, so this must run before the build step.
  if (!result.Errors.empty()) result.Definition.reset();
}

SceneFileResult SceneFileLoader::LoadScene(std::string_view fileName, World& world, Scene& scene) {
  Session session;
  SceneFileResult result;
  const std::optional<std::string> name = NormaliseName(fileName);
  std::string problem;
  const std::string text = name ? ReadFile(*name, problem) : std::string();
  if (!name) {
    session.Errors.push_back(std::string(fileName) + ": " + kOutsideGameMain);
  } else if (!problem.empty()) {
    session.Errors.push_back(*name + ": " + problem);
  } else {
    if (auto definition = ParseSceneFile(text, *name, SceneFileKind::Scene, IncluderFor(session), session.Errors))
      result.Definition = std::make_shared<const SceneFileDefinition>(std::move(*definition));
  }
  Report(result, session);
  if (result.Definition) result.Roots = BuildSceneFileObjects(*result.Definition, world, scene);
  return result;
}

SceneFileResult SceneFileLoader::LoadTemplate(std::string_view fileName) {
  Session session;
  SceneFileResult result;
  const IncludedTemplate found = FindTemplate(fileName, session);
  // A template that could not be read has no line of its own yet; one that was read and found
  // wrong has listed its problems already.
  if (!found.Definition && session.Errors.empty()) session.Errors.push_back(DisplayName(fileName) + ": " + found.Problem);
  // Ownership is shared with m_Templates, so the result stays usable after ClearTemplates.
  result.Definition = found.Definition;
  Report(result, session);
  return result;
}

SceneFileResult SceneFileLoader::InstantiateTemplate(std::string_view fileName, World& world, SceneObject* parent) {
  SceneFileResult result = LoadTemplate(fileName);
  if (result.Definition) result.Roots.push_back(&BuildTemplateInstance(*result.Definition, world, parent));
  return result;
}

}  // namespace crash
