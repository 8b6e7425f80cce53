/*
 * Gives the box collider its Bullet shape, closest point and volume, each worked out from the
 * stored size and the scale passed in. Explicit settings are flagged so that fitting to a mesh
 * leaves them alone.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/ShapeMath.h"
#include "platform/physics/detail/BulletConversions.h"

namespace crash {

void BoxCollider::SetCenter(Vec3 center) {
  m_Center = center;
  m_CenterGiven = true;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
  m_Size = Abs(size);
  m_SizeGiven = true;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale, bool /*enclosesVolume*/) {
  // Bullet takes half extents, and Abs keeps a mirrored scale positive: size (2, 1, 1) at scale
  // (1, -3, 1) gives (1, 1.5, 0.5).
  const Vec3 half = Abs(Scale(m_Size, scale)) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(ToBullet(half));
  shape->setMargin(MarginFor(std::min(half.x, std::min(half.y, half.z))));
  return shape;
}

// The point is relative to the box's centre; one inside comes back unchanged.
Vec3 BoxCollider::ClosestPointLocal(Vec3 local, Vec3 scale) const {
  const Vec3 half = Abs(Scale(m_Size, scale)) * 0.5f;
  return {Clamp(local.x, -half.x, half.x), Clamp(local.y, -half.y, half.y), Clamp(local.z, -half.z, half.z)};
}

float BoxCollider::Volume(Vec3 scale) const {
  const Vec3 s = Abs(Scale(m_Size, scale));
  return s.x * s.y * s.z;
}

void BoxCollider::FitToMesh(const Bounds& meshBounds) {
  if (!m_CenterGiven) m_Center = meshBounds.Center();
  if (!m_SizeGiven) m_Size = meshBounds.Size();
}

}  // namespace crash
