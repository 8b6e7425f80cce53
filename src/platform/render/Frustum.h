#pragma once
// The volume a view-projection matrix sees, as six planes, for culling boxes before they are
// drawn. Works for perspective and orthographic matrices alike (the camera, the sun's shadow map).

#include "platform/engine/Bounds.h"
#include "platform/engine/Math.h"

namespace crash {

class Frustum {
 public:
  /// The planes of `viewProjection` (world space to GL clip space).
  explicit Frustum(const Mat4& viewProjection);

  /// False only when `box` (world space) lies wholly outside one of the planes; a box near a
  /// corner may pass although it is outside, which only costs a draw.
  bool Intersects(const Bounds& box) const;

 private:
  Vec4 m_Planes[6];  // inside where dot(xyz, p) + w >= 0
};

/// The world box around `local` moved by `transform`.
Bounds TransformBounds(const Bounds& local, const Mat4& transform);

}  // namespace crash
