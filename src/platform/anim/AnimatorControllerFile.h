#pragma once
// Reads a controller file (Animations/<Name>.controller.json, format in docs/animation.md) into
// an AnimatorController, loading the clips it names through `clips`.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace crash {

/// The clip called `name`, or null with `problem` set ("Animations/Hop.clip.json: file not found").
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& name, std::string& problem)>;

/// Parses `text`, the contents of `fileName` (named in every problem). Problems are appended to
/// `errors`; the controller is returned only when there were none.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text, std::string name,
                                                                  const std::string& fileName, const ClipResolver& clips,
                                                                  std::vector<std::string>& errors);

}  // namespace crash
