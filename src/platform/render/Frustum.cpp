/*
 * Culls boxes against six planes taken from a view-projection matrix, and provides the world boxes
 * such a test needs. Both box functions work from a centre and half extents, projecting the
 * extents with absolute values instead of visiting eight corners.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace crash {

Frustum::Frustum(const Mat4& m) {
  // Rows of the matrix (m[column][row]); a clip-space point is inside where -w <= x, y, z <= w.
  auto row = [&m](int r) { return Vec4{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
  const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
  // Here -w <= x becomes w + x >= 0, which is a plane in world space. The planes stay unnormalised
  // because Intersects uses only the sign.
  m_Planes[0] = add(w, x, 1);
  m_Planes[1] = add(w, x, -1);
  m_Planes[2] = add(w, y, 1);
  m_Planes[3] = add(w, y, -1);
  m_Planes[4] = add(w, z, 1);
  m_Planes[5] = add(w, z, -1);
}

bool Frustum::Intersects(const Bounds& box) const {
  const Vec3 center = box.Center(), extents = box.Extents();
  for (const Vec4& p : m_Planes) {
    // The furthest the box extends from its centre along the plane's normal, in the plane's own
    // scale.
    const float reach = extents.x * std::fabs(p.x) + extents.y * std::fabs(p.y) + extents.z * std::fabs(p.z);
    if (p.x * center.x + p.y * center.y + p.z * center.z + p.w + reach < 0) return false;
  }
  return true;
}

Bounds TransformBounds(const Bounds& local, const Mat4& t) {
  const Vec3 center = t.TransformPoint(local.Center());
  const Vec3 e = local.Extents();
  Vec3 extents;
  for (int axis = 0; axis < 3; ++axis) {
    // Half extents of 1 turned 45 degrees about Z reach 0.707 + 0.707 = 1.414 along X.
    const float reach = std::fabs(t.m[0][axis]) * e.x + std::fabs(t.m[1][axis]) * e.y + std::fabs(t.m[2][axis]) * e.z;
    (axis == 0 ? extents.x : axis == 1 ? extents.y : extents.z) = reach;
  }
  return {center - extents, center + extents};
}

}  // namespace crash
