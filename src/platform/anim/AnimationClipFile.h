#pragma once
// Reads a clip file (Animations/<Name>.clip.json, format in docs/animation.md) into an
// AnimationClip. The clip's name is the file's <Name>.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace crash {

/// Parses `text`, the contents of `fileName` (named in every problem). Problems are appended to
/// `errors`; the clip is returned only when there were none.
std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string_view text, std::string name, const std::string& fileName,
                                                        std::vector<std::string>& errors);

}  // namespace crash
