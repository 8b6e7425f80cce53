/*
 * Turns a play time into one bone's value. The public samplers bring the time into the clip's
 * range with WrapTime, then pass either key type to one template, which finds the two neighbouring
 * keys and picks slerp or lerp by overload.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cassert>

namespace crash {
namespace {

Quat Interpolate(const Quat& a, const Quat& b, float t) { return Slerp(a, b, t); }
Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }

/// The value of sorted keys at `time` (already wrapped or clamped by the clip).
template <class Key> auto SampleKeys(const std::vector<Key>& keys, float time, const AnimationClip& clip) {
  assert(!keys.empty());
  const Key& first = keys.front();
  const Key& last = keys.back();
  if (keys.size() == 1) return first.Value;
  if (time < first.Time || time >= last.Time) {
    if (!clip.Loop) return time < first.Time ? first.Value : last.Value;
    // The wrap segment runs from the last key to the first key one Length later.
    const float span = first.Time + clip.Length - last.Time;
    // With Length 2 and keys at 0.5 and 1.5 the span is 1: time 1.75 lies 0.25 into it and time
    // 0.25 lies 0.75 into it.
    const float into = time >= last.Time ? time - last.Time : time + clip.Length - last.Time;
    return span > 1e-6f ? Interpolate(last.Value, first.Value, Clamp01(into / span)) : first.Value;
  }
  // Here time is in [first, last), so the search returns neither begin nor end and the key before
  // it exists.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.Time - a.Time;
  return span > 1e-6f ? Interpolate(a.Value, b.Value, (time - a.Time) / span) : b.Value;
}

}  // namespace

const BoneCurve* AnimationClip::FindCurve(std::string_view bone) const {
  for (const BoneCurve& c : Curves)
    if (c.Bone == bone) return &c;
  return nullptr;
}

float AnimationClip::WrapTime(float time) const {
  if (!Loop) return Clamp(time, 0.0f, Length);
  float t = std::fmod(time, Length);
  if (t < 0) t += Length;
  // A tiny negative remainder plus Length can round to Length itself, which would break the
  // half-open range.
  return t >= Length ? 0.0f : t;
}

Quat AnimationClip::SampleRotation(const BoneCurve& curve, float time) const {
  return SampleKeys(curve.Rotations, WrapTime(time), *this);
}

Vec3 AnimationClip::SamplePosition(const BoneCurve& curve, float time) const {
  return SampleKeys(curve.Positions, WrapTime(time), *this);
}

}  // namespace crash
