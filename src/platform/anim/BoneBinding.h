#pragma once
// Ties the bone names of a set of clips to the scene objects below an animated object, so a pose
// can be sampled by index and written back. The animated object itself is never a bone: its pose
// belongs to gameplay (a rider's root is leaned and shifted by the bicycle's controller).
//
// Bones are held by object id: a bone destroyed meanwhile (cut off, say) is skipped, never
// dereferenced. Main thread only.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Pose.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class World;

class BoneBinding {
 public:
  /// Finds each bone the clips animate by name below `root` (depth first) and records its current
  /// local pose as the rest pose. A bone that cannot be found is logged once as a warning naming
  /// `owner` (e.g. "Animator on \"Rider\"") and left out.
  void Bind(const SceneObject& root, const std::vector<const AnimationClip*>& clips, std::string_view owner);

  std::size_t BoneCount() const { return m_Bones.size(); }
  /// The pose the bones had when bound; what bones take when no clip sets them.
  const Pose& RestPose() const { return m_Rest; }
  /// The binding index of a bone, or -1.
  int IndexOf(std::string_view bone) const;
  const std::string& BoneName(std::size_t index) const { return m_Bones[index].Name; }
  /// The bone object, or nullptr once it has been destroyed.
  SceneObject* BoneObject(const World& world, std::size_t index) const;

  /// Overwrites the entries of `pose` that `clip` animates with its values at `time` (seconds).
  void Sample(const AnimationClip& clip, float time, Pose& pose) const;
  /// Writes `pose` to the bones that still exist: rotations of bones some clip rotates, positions
  /// of bones some clip moves.
  void Apply(const Pose& pose, const World& world) const;

 private:
  struct Bone {
    std::string Name;
    ObjectId Id = 0;
    bool Rotates = false;
    bool Moves = false;
  };
  int FindOrAdd(const SceneObject& root, const std::string& name);

  std::vector<Bone> m_Bones;
  Pose m_Rest;
  std::unordered_map<std::string, int> m_Index;  // bone name -> index, -1 for a missing bone
  std::unordered_map<const AnimationClip*, std::vector<int>> m_CurveBones;  // per clip, per curve
};

}  // namespace crash
