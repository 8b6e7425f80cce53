#pragma once
// The node of a scene object: its pose relative to the parent (local) and in the world.
// World values are derived from the parent chain and cached until something above changes.
// Positions in metres, rotations as quaternions or Euler degrees (Z, then X, then Y).

#include "platform/engine/Math.h"

namespace crash {

class SceneObject;

class Node {
 public:
  explicit Node(SceneObject& owner) : m_Owner(owner) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  SceneObject& Owner() const { return m_Owner; }
  /// The parent's node, or nullptr for a root object.
  Node* Parent() const;

  Vec3 LocalPosition() const { return m_LocalPosition; }
  Quat LocalRotation() const { return m_LocalRotation; }
  Vec3 LocalScale() const { return m_LocalScale; }
  Vec3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  /// The product of the scales down the parent chain (exact without skewing parents).
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  void SetPositionAndRotation(Vec3 p, const Quat& q);

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }

  /// Local-to-world matrix (translation, rotation, scale of the whole chain).
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

  /// Rotates by Euler degrees about the local axes (the default) or the world axes.
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void Translate(Vec3 delta, bool worldSpace = false);
  /// Turns the node so +Z points at `target`.
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());

  /// Marks this node and everything below it as needing a new world pose.
  void MarkWorldDirty();

 private:
  void UpdateWorld() const;

  SceneObject& m_Owner;
  Vec3 m_LocalPosition;
  Quat m_LocalRotation;
  Vec3 m_LocalScale = Vec3::One();

  mutable bool m_WorldDirty = true;
  mutable Mat4 m_LocalToWorld;
  mutable Vec3 m_WorldPosition;
  mutable Quat m_WorldRotation;
  mutable Vec3 m_WorldScale = Vec3::One();
};

}  // namespace crash
