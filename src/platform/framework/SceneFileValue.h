#pragma once
// Turns one value of a scene or template file into a FieldValue of the kind a component field
// declares. The spellings a file may use are written down in docs/scene-files.md.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"

namespace crash {

struct SceneFileValueRead {
  /// The value, holding the alternative that matches the kind (Enum as int). Object references
  /// are not objects yet: ReferencePaths holds them.
  FieldValue Value;
  /// ObjectRef: one path; ObjectRefList: one per element; "" where the file wrote null.
  std::vector<std::string> ReferencePaths;
  /// Empty when the value fits; else what is wrong, e.g. "expected number, got string" or
  /// "element 2: expected [x, y, z], got array of 2".
  std::string Problem;
};

/// `enumNames` are the names of an Enum field's values (value i is enumNames[i]).
SceneFileValueRead ReadSceneFileValue(const nlohmann::json& value, FieldKind kind,
                                      const std::vector<std::string>& enumNames = {});

/// How a file value is described in problems: "string", "bool", "array of 2", ...
std::string DescribeSceneFileValue(const nlohmann::json& value);

}  // namespace crash
