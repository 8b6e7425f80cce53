/*
 * Finds a ghost's pose at a moment by binary search over the clock-ordered samples, then blends
 * the two neighbours part by part.
 */
#include "app/GhostTrack.h"

#include <algorithm>

namespace crash {
namespace {

GhostPose Blend(const GhostPose& a, const GhostPose& b, float t) { return {Lerp(a.Position, b.Position, t), Slerp(a.Rotation, b.Rotation, t)}; }

}  // namespace

GhostSample GhostTrack::PoseAt(float clock) const {
  if (Samples.empty()) return {};
  if (clock <= Samples.front().Clock) return Samples.front();
  if (clock >= Samples.back().Clock) return Samples.back();
  // A clock strictly between the ends has a sample on both sides, so `after - 1` exists. Between
  // samples at 1.0 and 1.5, clock 1.2 gives t = 0.4.
  const auto after = std::upper_bound(Samples.begin(), Samples.end(), clock,
                                      [](float c, const GhostSample& s) { return c < s.Clock; });
  const GhostSample& b = *after;
  const GhostSample& a = *(after - 1);
  const float span = b.Clock - a.Clock;
  const float t = span > 0 ? (clock - a.Clock) / span : 0;
  GhostSample pose{clock, Blend(a.Vehicle, b.Vehicle, t), {}};
  pose.Parts.reserve(a.Parts.size());
  for (std::size_t i = 0; i < a.Parts.size() && i < b.Parts.size(); ++i) pose.Parts.push_back(Blend(a.Parts[i], b.Parts[i], t));
  return pose;
}

}  // namespace crash
