#pragma once
// Reads a skinned model file (Models/<Name>.mesh.json, format in docs/animation.md).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/SkinnedMeshAsset.h"

namespace crash {

/// Parses `text`, the contents of `fileName` (named in every problem). Problems are appended to
/// `errors`; the model is returned only when there were none.
std::shared_ptr<const SkinnedMeshAsset> ParseSkinnedMesh(std::string_view text, std::string name, const std::string& fileName,
                                                         std::vector<std::string>& errors);

}  // namespace crash
