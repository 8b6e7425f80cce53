/*
 * Collects the events that lie in a stretch of play time, then sends them as messages. The stretch
 * includes its start and excludes its end, so consecutive calls neither repeat nor lose an event
 * on the boundary.
 */
#include "platform/anim/ClipEvents.h"

#include <cmath>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace crash {

void FireClipEvents(const AnimationClip& clip, float fromSeconds, float toSeconds, SceneObject& target) {
  if (clip.Events.empty() || !(toSeconds > fromSeconds)) return;
  // Copied first: a handler may change the object, or drop the clip, while we walk.
  std::vector<AnimationEvent> due;
  if (clip.Loop) {
    const float length = clip.Length;
    // Starts at the lap containing fromSeconds. With length 2, going from 3.5 to 4.5 visits laps 2
    // and 4, so an event at 0 fires at 4.
    for (float lap = std::floor(fromSeconds / length) * length; lap < toSeconds; lap += length)
      for (const AnimationEvent& e : clip.Events)
        if (const float at = lap + e.Time; at >= fromSeconds && at < toSeconds) due.push_back(e);
  } else {
    // Playback stops at the end, so no later call would pick up an event placed exactly at Length;
    // the step that reaches it includes it.
    const bool reachesEnd = toSeconds >= clip.Length && fromSeconds < clip.Length;
    for (const AnimationEvent& e : clip.Events)
      if (e.Time >= fromSeconds && (e.Time < toSeconds || reachesEnd)) due.push_back(e);
  }
  for (const AnimationEvent& e : due) target.SendMessage(e.Function, e.Argument);
}

}  // namespace crash
