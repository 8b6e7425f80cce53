/*
 * Lookups over the controller description: names become list indices, -1 when absent, and Clips
 * gathers what an Animator has to bind.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

namespace crash {

bool AnimatorState::Loops() const {
  if (Clip) return Clip->Loop;
  // Null motions, which stand for the rest pose, do not count; one looping clip is enough to make
  // the whole blend loop.
  return std::any_of(Blend.begin(), Blend.end(), [](const BlendMotion& m) { return m.Clip && m.Clip->Loop; });
}

int AnimatorLayer::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < Parameters.size(); ++i)
    if (Parameters[i].Name == name) return static_cast<int>(i);
  return -1;
}

std::vector<const AnimationClip*> AnimatorController::Clips() const {
  std::vector<const AnimationClip*> clips;
  auto add = [&](const std::shared_ptr<const AnimationClip>& clip) {
    // Compares pointers, not names, and keeps first-use order; the raw pointers live only as long
    // as the controller holds the clips.
    if (clip && std::find(clips.begin(), clips.end(), clip.get()) == clips.end()) clips.push_back(clip.get());
  };
  for (const AnimatorLayer& layer : Layers)
    for (const AnimatorState& state : layer.States) {
      add(state.Clip);
      for (const BlendMotion& m : state.Blend) add(m.Clip);
    }
  return clips;
}

}  // namespace crash
