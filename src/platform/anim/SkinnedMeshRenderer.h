#pragma once
// Deforms a skinned model by its bones on the CPU and hands the result to its object's
// MeshFilter, which the renderer draws: every LateUpdate of a world that draws its frames a new
// shared mesh in this object's local space (a low-poly rider is cheap to skin; the old mesh goes
// when nothing holds it any more).
//
// The bones are scene objects (see Skeleton.h), given as references or, when none are given,
// found by the skeleton's bone names at or below the root bone (by default this object's
// parent). A bone destroyed meanwhile holds its part of the mesh at the bind pose.
//
// Skinning: vertex' = Σ weight_i · (meshFromWorld · boneToWorld_i · inverseBind_i) · vertex.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkinnedMeshAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class SkinnedMeshRenderer : public Component {
 public:
  /// The model to load when woken, through the world's AnimationAssets (Models/<MeshName>.mesh.json).
  /// Ignored once SetMesh was called.
  std::string MeshName;

  void SetMesh(std::shared_ptr<const SkinnedMeshAsset> asset);
  const std::shared_ptr<const SkinnedMeshAsset>& Asset() const { return m_Asset; }

  /// The object that drives skeleton bone i is bones[i] (null: that bone keeps its bind pose).
  void SetBones(const std::vector<SceneObject*>& bones);
  /// The live bone objects in skeleton order, nullptr where one is missing or destroyed.
  std::vector<SceneObject*> Bones() const;
  /// Where bones are looked up by name when none were given.
  void SetRootBone(SceneObject* rootBone);

  void Awake() override;
  void LateUpdate() override;

  /// Skins the current pose into this object's MeshFilter (LateUpdate calls it).
  void UpdateSkin();
  /// The current pose as a static mesh without bone weights, in the frame at this object's world
  /// position and rotation with its world scale applied: a copy placed at that position and
  /// rotation with scale 1 matches what is drawn. Null without a model.
  std::shared_ptr<Mesh> BakeMesh() const;

 private:
  std::string Owner() const;
  void ResolveBones();
  Mesh Skin(const Mat4& meshFromWorld) const;

  std::shared_ptr<const SkinnedMeshAsset> m_Asset;
  bool m_AssetGiven = false;
  std::vector<ObjectId> m_Bones;
  bool m_BonesGiven = false;
  ObjectId m_RootBone = 0;
};

}  // namespace crash
