#pragma once
// How a scene or template file load went. A file with any problem builds nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/SceneFileDefinition.h"

namespace crash {

class SceneObject;

struct SceneFileResult {
  /// The parsed file; null when it had problems. Shared with the loader's template cache.
  std::shared_ptr<const SceneFileDefinition> Definition;
  /// The root objects built, in file order (one for a template instance); empty on failure and
  /// when only parsing was asked for.
  std::vector<SceneObject*> Roots;
  /// Every problem found, each "<file>: <object path>: <problem>"; each was also logged as an error.
  std::vector<std::string> Errors;

  bool Ok() const { return Errors.empty(); }
  explicit operator bool() const { return Ok(); }
};

}  // namespace crash
