/*
 * Combines poses bone by bone, in place: BlendPose moves towards a target, AddPose puts a layer's
 * difference from rest on top. Poses must be equally long and index the same bones, and a mask
 * needs an entry for each; a null mask means all bones.
 */
#include "platform/anim/Pose.h"

#include <cassert>

namespace crash {

void BlendPose(Pose& pose, const Pose& target, float t, const std::vector<bool>* mask) {
  assert(pose.size() == target.size());
  if (t <= 0) return;
  for (std::size_t i = 0; i < pose.size(); ++i) {
    if (mask && !(*mask)[i]) continue;
    if (t >= 1) {
      pose[i] = target[i];
      continue;
    }
    pose[i].Position = Lerp(pose[i].Position, target[i].Position, t);
    pose[i].Rotation = Slerp(pose[i].Rotation, target[i].Rotation, t);
  }
}

void AddPose(Pose& pose, const Pose& layer, const Pose& rest, float weight, const std::vector<bool>* mask) {
  assert(pose.size() == layer.size() && pose.size() == rest.size());
  if (weight <= 0) return;
  for (std::size_t i = 0; i < pose.size(); ++i) {
    if (mask && !(*mask)[i]) continue;
    // The layer's turn away from rest, scaled by weight below. Positions work alike: rest 1, layer
    // 3 and weight 0.5 add 1.
    const Quat delta = rest[i].Rotation.Inverse() * layer[i].Rotation;
    pose[i].Rotation = (pose[i].Rotation * Slerp(Quat::Identity(), delta, weight)).Normalized();
    pose[i].Position += (layer[i].Position - rest[i].Position) * weight;
  }
}

}  // namespace crash
