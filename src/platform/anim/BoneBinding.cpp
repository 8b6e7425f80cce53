/*
 * Resolves the bones named by clip curves once, in Bind, so that sampling needs no name searches.
 * Bones, rest pose and any pose passed in share one index; a table per clip maps each curve to
 * that index. Sample fills a pose from a clip, and Apply looks the bones up again by id and writes
 * the pose to them. A pose should therefore start as a copy of RestPose, which has the right size.
 */
#include "platform/anim/BoneBinding.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {

void BoneBinding::Bind(const SceneObject& root, const std::vector<const AnimationClip*>& clips, std::string_view owner) {
  m_Bones.clear();
  m_Rest.clear();
  m_Index.clear();
  m_CurveBones.clear();
  for (const AnimationClip* clip : clips) {
    // A clip listed twice is bound once; a second pass would append its curves again.
    if (!clip || m_CurveBones.count(clip)) continue;
    std::vector<int>& curveBones = m_CurveBones[clip];
    for (const BoneCurve& curve : clip->Curves) {
      // Must be read before FindOrAdd, which records missing names too; otherwise the warning
      // would never appear.
      const bool known = m_Index.count(curve.Bone) > 0;
      const int index = FindOrAdd(root, curve.Bone);
      if (index < 0 && !known)
        Log::Warning(std::string(owner) + ": clip \"" + clip->Name + "\" animates bone \"" + curve.Bone +
                     "\", which is not below \"" + root.Name() + "\"");
      if (index >= 0) {
        // Flags add up over all clips, so one clip with rotation keys is enough for Apply to write
        // that bone's rotation.
        m_Bones[index].Rotates = m_Bones[index].Rotates || !curve.Rotations.empty();
        m_Bones[index].Moves = m_Bones[index].Moves || !curve.Positions.empty();
      }
      // Missing bones are stored as -1 rather than skipped, to keep entry c matched to curve c of
      // the clip.
      curveBones.push_back(index);
    }
  }
}

int BoneBinding::FindOrAdd(const SceneObject& root, const std::string& name) {
  if (const auto it = m_Index.find(name); it != m_Index.end()) return it->second;
  const SceneObject* bone = root.FindDescendant(name);
  int index = -1;
  if (bone) {
    // m_Bones and m_Rest grow together, which keeps their indexes equal.
    index = static_cast<int>(m_Bones.size());
    m_Bones.push_back({name, bone->Id()});
    m_Rest.push_back({bone->GetNode().LocalPosition(), bone->GetNode().LocalRotation()});
  }
  m_Index.emplace(name, index);
  return index;
}

int BoneBinding::IndexOf(std::string_view bone) const {
  const auto it = m_Index.find(std::string(bone));
  return it == m_Index.end() ? -1 : it->second;
}

// An object already marked for destruction counts as gone, even while the world can still find it.
SceneObject* BoneBinding::BoneObject(const World& world, std::size_t index) const {
  SceneObject* bone = world.FindObject(m_Bones[index].Id);
  return bone && !bone->IsDestroyRequested() ? bone : nullptr;
}

void BoneBinding::Sample(const AnimationClip& clip, float time, Pose& pose) const {
  const auto it = m_CurveBones.find(&clip);
  // Clips are known by address; one that was not in the last Bind leaves the pose untouched.
  if (it == m_CurveBones.end()) return;
  for (std::size_t c = 0; c < clip.Curves.size(); ++c) {
    const int bone = it->second[c];
    if (bone < 0) continue;
    const BoneCurve& curve = clip.Curves[c];
    if (!curve.Rotations.empty()) pose[bone].Rotation = clip.SampleRotation(curve, time);
    if (!curve.Positions.empty()) pose[bone].Position = clip.SamplePosition(curve, time);
  }
}

void BoneBinding::Apply(const Pose& pose, const World& world) const {
  for (std::size_t i = 0; i < m_Bones.size(); ++i) {
    SceneObject* bone = BoneObject(world, i);
    if (!bone) continue;
    Node& node = bone->GetNode();
    if (m_Bones[i].Rotates) node.SetLocalRotation(pose[i].Rotation);
    if (m_Bones[i].Moves) node.SetLocalPosition(pose[i].Position);
  }
}

}  // namespace crash
