#pragma once
// A keyframed animation of a skeleton's bones, addressed by bone name: local rotations, and local
// positions for the bones that move (the pelvis rising in a hop). Plain data: load it once, share
// it between every animator that plays it (std::shared_ptr<const AnimationClip>).
//
// Sampling is linear between keys, rotations by shortest-path slerp. Before the first key and
// after the last a clip that does not loop holds the nearest key; a looping clip wraps: between
// its last key and Length it blends back towards its first key, so a loop needs no closing key.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace crash {

struct RotationKey {
  float Time = 0;  // seconds from the clip's start
  Quat Value;      // local rotation of the bone
};

struct PositionKey {
  float Time = 0;  // seconds
  Vec3 Value;      // local position of the bone, metres
};

struct BoneCurve {
  std::string Bone;
  std::vector<RotationKey> Rotations;  // sorted by time; empty: the clip leaves the rotation alone
  std::vector<PositionKey> Positions;  // sorted by time; empty: the clip leaves the position alone
};

/// A message sent to the animated object when playback passes `Time` (SceneObject::SendMessage).
struct AnimationEvent {
  float Time = 0;  // seconds
  std::string Function;
  std::string Argument;
};

struct AnimationClip {
  std::string Name;
  float Length = 1;  // seconds, above 0
  bool Loop = false;
  std::vector<BoneCurve> Curves;
  std::vector<AnimationEvent> Events;  // sorted by time

  const BoneCurve* FindCurve(std::string_view bone) const;
  /// `time` wrapped into [0, Length) for a loop, clamped to [0, Length] otherwise.
  float WrapTime(float time) const;
  /// The curve's rotation at `time` (seconds, any value: wrapped or clamped). Needs rotation keys.
  Quat SampleRotation(const BoneCurve& curve, float time) const;
  /// The curve's position at `time`. Needs position keys.
  Vec3 SamplePosition(const BoneCurve& curve, float time) const;
};

}  // namespace crash
