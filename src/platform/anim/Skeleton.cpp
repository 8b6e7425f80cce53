/*
 * Turns a list of bones with local poses into mesh-space bind matrices, and converts such a list
 * from and to scene objects. All of it rests on parents standing before their children: the
 * constructor and CreateBoneObjects make one forward pass and fetch the parent's finished result
 * by index, and Capture yields that order by walking depth first. FindBoneObjects ties the bones
 * to existing scene objects by name.
 */
#include "platform/anim/Skeleton.h"

#include <cassert>
#include <functional>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace crash {

Skeleton::Skeleton(std::vector<SkeletonBone> bones) : m_Bones(std::move(bones)) {
  for (std::size_t i = 0; i < m_Bones.size(); ++i) {
    const SkeletonBone& b = m_Bones[i];
    // A parent index of i or more would make the lines below read a matrix that is not pushed yet;
    // -1 passes and marks a root.
    assert(b.Parent < static_cast<int>(i));
    const Mat4 local = Mat4::TRS(b.Position, b.Rotation, b.Scale);
    m_BindMatrices.push_back(b.Parent < 0 ? local : m_BindMatrices[b.Parent] * local);
    m_InverseBindMatrices.push_back(m_BindMatrices.back().Inverse());
  }
}

Skeleton Skeleton::Capture(const SceneObject& rootBone, const SceneObject& meshSpace) {
  std::vector<SkeletonBone> bones;
  const Quat meshRotation = meshSpace.GetNode().Rotation().Inverse();
  std::function<void(const SceneObject&, int)> visit = [&](const SceneObject& bone, int parent) {
    const Node& node = bone.GetNode();
    SkeletonBone b{bone.Name(), parent, node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
    if (parent < 0) {
      // The root's scene parent need not be `meshSpace`, so its world pose is re-expressed there;
      // its scale stays the local one.
      b.Position = meshSpace.GetNode().InverseTransformPoint(node.Position());
      b.Rotation = meshRotation * node.Rotation();
    }
    // Taken before the push, so it is the slot this bone lands in and the Parent of its children.
    const int index = static_cast<int>(bones.size());
    bones.push_back(std::move(b));
    for (const SceneObject* child : bone.Children()) visit(*child, index);
  };
  visit(rootBone, -1);
  return Skeleton(std::move(bones));
}

int Skeleton::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < m_Bones.size(); ++i)
    if (m_Bones[i].Name == name) return static_cast<int>(i);
  return -1;
}

std::vector<SceneObject*> Skeleton::CreateBoneObjects(World& world, SceneObject& parent) const {
  std::vector<SceneObject*> objects;
  for (const SkeletonBone& b : m_Bones) {
    SceneObject& bone = world.CreateObject(b.Name, b.Parent < 0 ? &parent : objects[b.Parent]);
    bone.GetNode().SetLocalPosition(b.Position);
    bone.GetNode().SetLocalRotation(b.Rotation);
    bone.GetNode().SetLocalScale(b.Scale);
    objects.push_back(&bone);
  }
  return objects;
}

std::vector<SceneObject*> Skeleton::FindBoneObjects(const SceneObject& searchRoot) const {
  std::vector<SceneObject*> objects;
  // A missing bone still takes a slot, so that entry i belongs to bone i.
  for (const SkeletonBone& b : m_Bones)
    objects.push_back(searchRoot.Name() == b.Name ? const_cast<SceneObject*>(&searchRoot) : searchRoot.FindDescendant(b.Name));
  return objects;
}

}  // namespace crash
