#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/World.h"

namespace crash {

Camera* Camera::Main(const World& world) { return MainOf(world.FindObjectsOfType<Camera>()); }

Camera* Camera::MainOf(std::vector<Camera*> cameras) {
  std::erase_if(cameras, [](const Camera* c) { return !c->Enabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
  for (Camera* c : cameras)
    if (c->Object().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

Mat4 Camera::ViewMatrix() const {
  const Node& node = GetNode();
  const Mat4 worldToCamera = Mat4::FromRotation(node.Rotation().Inverse()) * Mat4::Translation(-node.Position());
  // The engine looks along +Z, GL along -Z: mirror Z. The mirror turns outward faces clockwise
  // on screen, which the renderer accounts for in its front-face setting.
  return Mat4::ScaleMatrix({1, 1, -1}) * worldToCamera;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  return Mat4::Perspective(FieldOfView, aspect > 0 ? aspect : 1, NearClipPlane, FarClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, float aspect) const {
  const Vec4 view = ViewMatrix() * Vec4(world, 1);
  const Vec4 clip = ProjectionMatrix(aspect) * view;
  const float w = clip.w != 0 ? clip.w : 1e-6f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

}  // namespace crash
