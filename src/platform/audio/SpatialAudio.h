#pragma once
// How a positioned sound reaches the listener: distance attenuation and stereo pan, blended with
// the flat (2D) mix by the voice's spatial blend. Pure functions, shared by every audio back end
// so the silent one reports exactly what the device one plays.

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

/// Where the ears are: world position in metres and facing (+X of the rotation is the right ear).
struct ListenerPose {
  Vec3 Position;
  Quat Rotation;
};

/// The share of a voice's volume that reaches each ear.
struct SpatialMix {
  /// Overall gain from distance, 0..1 (1 for a flat sound).
  float Gain = 1;
  /// -1 fully left, 0 centre, +1 fully right (0 for a flat sound).
  float Pan = 0;

  /// Balance law: the centre keeps both ears at full level; panning only lowers the far ear.
  float LeftShare() const { return Pan > 0 ? 1 - Pan : 1; }
  float RightShare() const { return Pan < 0 ? 1 + Pan : 1; }
  float LeftLevel() const { return Gain * LeftShare(); }
  float RightLevel() const { return Gain * RightShare(); }
};

/// Linear distance attenuation: 1 at the listener, 0 at `maxDistance` metres and beyond.
/// A non-positive or non-finite `maxDistance` means no falloff with distance.
float DistanceAttenuation(float distance, float maxDistance);

/// The sideways direction of `source` as the listener hears it: the sine of its bearing, -1 (left)
/// to +1 (right); 0 straight ahead, behind, or at the listener's own position.
float StereoPan(const ListenerPose& listener, Vec3 source);

/// The mix of a voice at `source` (metres), with `spatialBlend` 0 (flat) .. 1 (fully positioned).
SpatialMix ComputeSpatialMix(const ListenerPose& listener, Vec3 source, float spatialBlend,
                             float maxDistance);

/// The world position of the scene object `followed` in the current world, or `fallback` when
/// `followed` is 0, there is no world, or the object has been destroyed.
Vec3 FollowedPosition(ObjectId followed, Vec3 fallback);

}  // namespace crash
