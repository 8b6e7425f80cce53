/*
 * Picks the voice to give up in one pass, filtering by the newcomer's priority and then ranking
 * the candidates.
 */
#include "platform/audio/VoicePriority.h"

namespace crash {
namespace {
/// True when `a` should give way before `b`.
bool YieldsBefore(const BusyVoice& a, const BusyVoice& b) {
  if (a.FadingOut != b.FadingOut) return a.FadingOut;
  if (a.Priority != b.Priority) return a.Priority < b.Priority;
  return a.StartOrder < b.StartOrder;
}
}  // namespace

int FindVoiceToReplace(std::span<const BusyVoice> busy, int priority) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(busy.size()); ++i) {
    const BusyVoice& v = busy[i];
    // For a newcomer of priority 5, a steady 5 is skipped but a fading 9 qualifies.
    if (!v.FadingOut && v.Priority >= priority) continue;
    if (best < 0 || YieldsBefore(v, busy[best])) best = i;
  }
  return best;
}

}  // namespace crash
