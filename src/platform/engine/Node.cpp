/*
 * Keeps a node's local pose and derives its world pose on demand. Setters store local values and
 * mark the subtree dirty; the world getters call UpdateWorld, which first brings the parent chain
 * up to date through the parent's own getters. World setters convert their input into the parent's
 * space and store it as a local pose.
 */
#include "platform/engine/Node.h"

#include "platform/engine/SceneObject.h"

namespace crash {

Node* Node::Parent() const {
  SceneObject* parent = m_Owner.Parent();
  return parent ? &parent->GetNode() : nullptr;
}

void Node::SetLocalPosition(Vec3 p) {
  m_LocalPosition = p;
  MarkWorldDirty();
}

void Node::SetLocalRotation(const Quat& q) {
  m_LocalRotation = q.Normalized();
  MarkWorldDirty();
}

void Node::SetLocalScale(Vec3 s) {
  m_LocalScale = s;
  MarkWorldDirty();
}

void Node::MarkWorldDirty() {
  // A dirty node's subtree is dirty already, so the walk stops there.
  if (m_WorldDirty) return;
  // Set before the walk down. A clean node has clean ancestors, because UpdateWorld refreshes the
  // parents first; that is what lets the early return above skip a subtree.
  m_WorldDirty = true;
  for (SceneObject* child : m_Owner.Children()) child->GetNode().MarkWorldDirty();
}

void Node::UpdateWorld() const {
  if (!m_WorldDirty) return;
  if (const Node* parent = Parent()) {
    // Rotation and scale are carried beside the matrix, so neither has to be extracted from it.
    // Normalizing stops rounding drift from growing down a deep chain.
    m_WorldRotation = (parent->Rotation() * m_LocalRotation).Normalized();
    m_WorldScale = Scale(parent->LossyScale(), m_LocalScale);
    m_WorldPosition = parent->LocalToWorld().TransformPoint(m_LocalPosition);
    m_LocalToWorld = parent->LocalToWorld() * Mat4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
  } else {
    m_WorldRotation = m_LocalRotation;
    m_WorldScale = m_LocalScale;
    m_WorldPosition = m_LocalPosition;
    m_LocalToWorld = Mat4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
  }
  m_WorldDirty = false;
}

Vec3 Node::Position() const { UpdateWorld(); return m_WorldPosition; }
Quat Node::Rotation() const { UpdateWorld(); return m_WorldRotation; }
Vec3 Node::LossyScale() const { UpdateWorld(); return m_WorldScale; }
const Mat4& Node::LocalToWorld() const { UpdateWorld(); return m_LocalToWorld; }

void Node::SetPosition(Vec3 p) {
  const Node* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Node::SetRotation(const Quat& q) {
  const Node* parent = Parent();
  SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

void Node::SetPositionAndRotation(Vec3 p, const Quat& q) {
  const Node* parent = Parent();
  if (parent) {
    // Writes both fields directly, so the subtree is marked once instead of once per setter.
    m_LocalPosition = parent->InverseTransformPoint(p);
    m_LocalRotation = (parent->Rotation().Inverse() * q).Normalized();
  } else {
    m_LocalPosition = p;
    m_LocalRotation = q.Normalized();
  }
  MarkWorldDirty();
}

void Node::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  const Quat delta = Quat::Euler(eulerDegrees);
  if (worldSpace) {
    // A delta on the left turns about the world axes; on the right, as below, about the node's own
    // axes.
    SetRotation(delta * Rotation());
  } else {
    SetLocalRotation(m_LocalRotation * delta);
  }
}

void Node::Translate(Vec3 delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length is in world units even under a scaled
  // parent.
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Node::LookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - Position();
  // Closer than a millionth of a metre there is no usable direction, so the rotation stays as it
  // is.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace crash
