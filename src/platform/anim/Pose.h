#pragma once
// A pose: the local position and rotation of each bone of a BoneBinding, indexed as the binding
// indexes its bones. Poses are blended while they are built and written to the bones once.

#include <vector>

#include "platform/engine/Math.h"

namespace crash {

struct BonePose {
  Vec3 Position;  // local, metres
  Quat Rotation;  // local
};

using Pose = std::vector<BonePose>;

/// Moves `pose` towards `target` by `t` (0 keeps `pose`, 1 gives `target`), rotations by slerp.
/// With a mask, only bones whose entry is true move.
void BlendPose(Pose& pose, const Pose& target, float t, const std::vector<bool>* mask = nullptr);

/// Adds the difference of `layer` from `rest`, scaled by `weight`, on top of `pose`: each bone's
/// rotation is followed by weight × (rest⁻¹ · layer) in the bone's own frame, and its position is
/// moved by weight × (layer − rest).
void AddPose(Pose& pose, const Pose& layer, const Pose& rest, float weight, const std::vector<bool>* mask = nullptr);

}  // namespace crash
