#pragma once
// Firing a clip's events as playback moves on.

#include "platform/anim/AnimationClip.h"

namespace crash {

class SceneObject;

/// Sends `target` every event of `clip` passed while playback went from `fromSeconds` to
/// `toSeconds` of unwrapped play time (a loop's events fire once per lap; an event at time 0 fires
/// as playback leaves the start). Nothing fires when the time stood still or ran backwards.
void FireClipEvents(const AnimationClip& clip, float fromSeconds, float toSeconds, SceneObject& target);

}  // namespace crash
