/*
 * Gives the capsule collider its Bullet shape, closest point and volume. All three start from
 * Scaled, which turns radius, height and scale into a radius and half the length of the inner
 * segment, so they agree on one form.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/ShapeMath.h"

namespace crash {

void CapsuleCollider::SetCenter(Vec3 center) {
  m_Center = center;
  m_CenterGiven = true;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  m_Radius = std::fabs(radius);
  // Radius and height share this flag, so setting either one stops a mesh from fitting both.
  m_SizeGiven = true;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  m_Height = std::fabs(height);
  m_SizeGiven = true;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  if (direction < X || direction > Z) {
    Log::Warning("capsule direction must be 0, 1 or 2, not " + std::to_string(direction) + ": " +
                 (IsAwake() ? Object().Path() : std::string("(not yet on an object)")));
    return;
  }
  m_Direction = direction;
  ShapeChanged();
}

// The larger of the two cross scales sets the radius. With radius 0.5, height 2, direction 1 and
// scale (1, 3, 2), the radius is 1 and the half segment 2 * 3 * 0.5 - 1 = 2. A height below the
// diameter clamps to 0, leaving a sphere.
void CapsuleCollider::Scaled(Vec3 scale, float& radius, float& halfSegment) const {
  const Vec3 s = Abs(scale);
  const float across = std::max(s[(m_Direction + 1) % 3], s[(m_Direction + 2) % 3]);
  radius = m_Radius * across;
  halfSegment = std::max(0.0f, m_Height * s[m_Direction] * 0.5f - radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale, bool /*enclosesVolume*/) {
  float radius, halfSegment;
  Scaled(scale, radius, halfSegment);
  // Bullet's capsule height is the distance between the cap centres, without the caps.
  switch (m_Direction) {
    case X: return std::make_unique<btCapsuleShapeX>(radius, 2 * halfSegment);
    case Z: return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfSegment);
    default: return std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
  }
}

Vec3 CapsuleCollider::ClosestPointLocal(Vec3 local, Vec3 scale) const {
  float radius, halfSegment;
  Scaled(scale, radius, halfSegment);
  Vec3 onAxis;
  onAxis[m_Direction] = Clamp(local[m_Direction], -halfSegment, halfSegment);
  const Vec3 out = local - onAxis;
  const float length = out.Length();
  // Returning early for inside points also avoids dividing by a zero length on the axis.
  return length <= radius ? local : onAxis + out * (radius / length);
}

float CapsuleCollider::Volume(Vec3 scale) const {
  float radius, halfSegment;
  Scaled(scale, radius, halfSegment);
  // A cylinder of length 2 * halfSegment plus the two caps, which together make one sphere.
  return kPi * radius * radius * (2 * halfSegment + 4.0f / 3.0f * radius);
}

void CapsuleCollider::FitToMesh(const Bounds& meshBounds) {
  if (!m_CenterGiven) m_Center = meshBounds.Center();
  if (m_SizeGiven) return;
  const Vec3 size = meshBounds.Size();
  m_Radius = std::max(size[(m_Direction + 1) % 3], size[(m_Direction + 2) % 3]) * 0.5f;
  // Never shorter than the diameter: a 2 x 1 x 2 mesh along direction 1 gets radius 1 and height
  // 2.
  m_Height = std::max(size[m_Direction], 2 * m_Radius);
}

}  // namespace crash
