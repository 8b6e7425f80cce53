#pragma once
// A skeleton: named bones in a tree, each with its bind pose. The live bones are scene objects,
// one per bone, children of one another as the bones are, so gameplay finds a part by name, hangs
// things on a hand, and a ragdoll can take a bone over as a rigid body.
//
// Root bones' poses are relative to the skeleton's parent object, which is also the space the
// skinned mesh's vertices are given in: place the skinned mesh's renderer object at the identity
// under that parent.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace crash {

class SceneObject;
class World;

struct SkeletonBone {
  std::string Name;
  int Parent = -1;   // index of the parent bone (always lower than this bone's), or -1
  Vec3 Position;     // bind pose, local to the parent bone (root: to the mesh space), metres
  Quat Rotation;
  Vec3 Scale = Vec3::One();
};

class Skeleton {
 public:
  Skeleton() = default;
  /// Bones parents first; asserts that every parent index comes before its child.
  explicit Skeleton(std::vector<SkeletonBone> bones);
  /// The bones at and below `rootBone`, depth first, as they stand now; root pose taken relative
  /// to `meshSpace`.
  static Skeleton Capture(const SceneObject& rootBone, const SceneObject& meshSpace);

  const std::vector<SkeletonBone>& Bones() const { return m_Bones; }
  std::size_t BoneCount() const { return m_Bones.size(); }
  int IndexOf(std::string_view name) const;
  /// Bone space to mesh space at the bind pose.
  const Mat4& BindMatrix(std::size_t bone) const { return m_BindMatrices[bone]; }
  /// Mesh space to bone space at the bind pose: the first factor of skinning.
  const Mat4& InverseBindMatrix(std::size_t bone) const { return m_InverseBindMatrices[bone]; }

  /// Creates one scene object per bone at its bind pose, root bones as children of `parent`;
  /// returns them in bone order.
  std::vector<SceneObject*> CreateBoneObjects(World& world, SceneObject& parent) const;
  /// The bone objects by name at or below `searchRoot` (nullptr where one is missing).
  std::vector<SceneObject*> FindBoneObjects(const SceneObject& searchRoot) const;

 private:
  std::vector<SkeletonBone> m_Bones;
  std::vector<Mat4> m_BindMatrices;
  std::vector<Mat4> m_InverseBindMatrices;
};

}  // namespace crash
