/*
 * Takes a sphere's size from the setters or from a mesh's bounds, and derives its Bullet shape,
 * nearest point and volume from one scaled radius so that they agree.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/ShapeMath.h"

namespace crash {

void SphereCollider::SetCenter(Vec3 center) {
  m_Center = center;
  m_CenterGiven = true;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  m_Radius = std::fabs(radius);
  m_SizeGiven = true;
  ShapeChanged();
}

// The largest absolute axis keeps the shape round and ignores mirroring: radius 0.5 at scale (1,
// -3, 2) gives 1.5.
float SphereCollider::ScaledRadius(Vec3 scale) const { return m_Radius * MaxComponent(Abs(scale)); }

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale, bool /*enclosesVolume*/) {
  return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Vec3 SphereCollider::ClosestPointLocal(Vec3 local, Vec3 scale) const {
  const float radius = ScaledRadius(scale);
  const float length = local.Length();
  return length <= radius ? local : local * (radius / length);
}

float SphereCollider::Volume(Vec3 scale) const {
  const float r = ScaledRadius(scale);
  return 4.0f / 3.0f * kPi * r * r * r;
}

void SphereCollider::FitToMesh(const Bounds& meshBounds) {
  // Each flag guards its own value, so a given radius still lets the centre follow the mesh.
  if (!m_CenterGiven) m_Center = meshBounds.Center();
  if (!m_SizeGiven) m_Radius = MaxComponent(meshBounds.Extents());
}

}  // namespace crash
