/*
 * Turns pointer drags into a yaw and pitch, and lends the main camera an orbit pose for one
 * drawing. Steer changes the angles; DrawFrom calls MoveCamera, draws, and hands the saved pose to
 * PutBack. The main camera must stay the same one in between.
 */
#include "app/ReplayCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/kits/FollowCamera.h"
#include "platform/render/Camera.h"

namespace crash {
namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
/// Without a target the orbit turns round the point this far ahead of the ride camera.
constexpr float kLookAheadMetres = 8.0f;

Vec3 OrbitCentre(const Camera& camera) {
  const FollowCamera* follow = camera.Object().GetComponentInParent<FollowCamera>();
  if (const SceneObject* target = follow ? follow->Target() : nullptr) return target->GetNode().Position();
  return camera.GetNode().Position() + camera.GetNode().Forward() * kLookAheadMetres;
}

}  // namespace

void ReplayCamera::Steer(const Input& hands) {
  const bool held = hands.GetPointerButton(0);
  const Vec2 pointer = hands.PointerPosition();
  // The first held frame only records the pointer, so the view does not jump. Dragging 100 pixels
  // in x turns it 30 degrees.
  if (m_Orbiting && held && m_Dragging) {
    const Vec2 moved = pointer - m_LastPointer;
    m_Yaw += moved.x * kDegreesPerPixel;
    m_Pitch = std::clamp(m_Pitch - moved.y * kDegreesPerPixel, kLowestPitch, kHighestPitch);
  }
  m_Dragging = held;
  m_LastPointer = pointer;
}

Vec3 ReplayCamera::OrbitPoint(Vec3 centre) const {
  const float yaw = m_Yaw * kRadiansPerDegree, pitch = m_Pitch * kRadiansPerDegree;
  // A unit vector: yaw 0 and pitch 25 give about (0, 3.8, -8.2) from the centre.
  const Vec3 offset{std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  return centre + offset * kDistance;
}

ReplayCamera::Pose ReplayCamera::MoveCamera(World& world) const {
  Camera* camera = Camera::Main(world);
  if (!camera) return {};
  Node& node = camera->GetNode();
  const Pose saved{true, node.LocalPosition(), node.LocalRotation()};
  // Taken before the move, since without a target it depends on the camera's own pose.
  const Vec3 centre = OrbitCentre(*camera);
  node.SetPosition(OrbitPoint(centre));
  node.LookAt(centre);
  return saved;
}

void ReplayCamera::PutBack(World& world, const Pose& saved) {
  Camera* camera = saved.Moved ? Camera::Main(world) : nullptr;
  if (!camera) return;
  camera->GetNode().SetLocalPosition(saved.LocalPosition);
  camera->GetNode().SetLocalRotation(saved.LocalRotation);
}

}  // namespace crash
