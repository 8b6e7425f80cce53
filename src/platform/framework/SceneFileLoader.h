#pragma once
// Reads scene and template files from the GameMain folder and builds their objects. Templates are
// parsed once and kept, so a template instanced many times (pooled entities, projectiles) and a
// template included by many objects cost one parse.
//
// File names are relative to the GameMain folder ("Scenes/Game.scene", "Entities/Mine.tmpl"); the
// asset names the game builds ("Assets/GameMain/Scenes/Game.scene") are accepted as well. Problems
// name the file relative to GameMain. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/framework/SceneFileParser.h"
#include "platform/framework/SceneFileResult.h"

namespace crash {

class Scene;
class SceneObject;
class World;

class SceneFileLoader {
 public:
  /// `assetsRoot` is the folder that holds GameMain/.
  explicit SceneFileLoader(std::filesystem::path assetsRoot);

  const std::filesystem::path& AssetsRoot() const { return m_AssetsRoot; }

  /// Reads a scene file and builds its objects as roots of `scene`. Scene files are not kept.
  SceneFileResult LoadScene(std::string_view fileName, World& world, Scene& scene);
  /// The parsed template (Definition), read on first use and kept; builds nothing.
  SceneFileResult LoadTemplate(std::string_view fileName);
  /// LoadTemplate, then one instance below `parent` (null: a root of the world's active scene).
  SceneFileResult InstantiateTemplate(std::string_view fileName, World& world, SceneObject* parent = nullptr);

  /// Forgets every kept template, so the next use reads the files again.
  void ClearTemplates() { m_Templates.clear(); }

 private:
  /// The state of one call: what it found wrong and which templates it is inside.
  struct Session {
    std::vector<std::string> Errors;
    std::vector<std::string> Reading;                        // templates being parsed, outermost first
    std::unordered_map<std::string, std::string> Failed;     // template name -> why it could not be had
  };

  IncludedTemplate FindTemplate(std::string_view fileName, Session& session);
  IncludedTemplate ParseTemplate(const std::string& name, Session& session);
  TemplateIncluder IncluderFor(Session& session);
  /// The file's text, or "" with `problem` set.
  std::string ReadFile(const std::string& name, std::string& problem) const;
  static void Report(SceneFileResult& result, Session& session);

  std::filesystem::path m_AssetsRoot;
  std::unordered_map<std::string, std::shared_ptr<const SceneFileDefinition>> m_Templates;
};

}  // namespace crash
