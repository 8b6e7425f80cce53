#pragma once
// Reads the text of a scene or template file into a SceneFileDefinition: checks every key, type,
// field, value, layer and reference, flattens included templates in, and reports every problem
// it finds (not only the first) as "<file>: <object path>: <problem>", for example
//   Scenes/Game.scene: LevelRoot/Level1/dilei: component "Mine": field "power": expected number, got string
// The format is described in docs/scene-files.md.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/SceneFileDefinition.h"

namespace crash {

enum class SceneFileKind {
  Scene,     // {"objects": [ <object>, ... ]}; references start at a top-level object's name
  Template,  // one <object>; references start below the root ("." is the root itself)
};

/// Objects nested deeper than this inside one file are refused: no scene needs it, and it bounds
/// the parser's recursion.
inline constexpr int kMaxSceneFileNesting = 64;

/// The answer to an include: the parsed template, or why there is none.
struct IncludedTemplate {
  std::shared_ptr<const SceneFileDefinition> Definition;
  std::string Problem;  // when Definition is null: "file not found", "recursive include: ...", ...
};

/// Supplies the template a file includes, by the name written in the file ("Entities/Mine.tmpl").
using TemplateIncluder = std::function<IncludedTemplate(const std::string& templateName)>;

/// Parses `text`, the contents of `fileName` (named in every problem). Problems are appended to
/// `errors`; the definition is returned only when there were none.
std::optional<SceneFileDefinition> ParseSceneFile(std::string_view text, const std::string& fileName, SceneFileKind kind,
                                                  const TemplateIncluder& includer, std::vector<std::string>& errors);

}  // namespace crash
