/*
 * Moves and turns a node towards its target each LateUpdate, with a decaying shake added on top. A
 * frame takes off the old shake offset, follows from the clean position, then adds a new offset,
 * and that order must hold. Targets are stored as ids and resolved on each use.
 */
#include "platform/kits/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace crash {
namespace {

// Metres the camera keeps from an obstacle it was pulled in front of.
constexpr float kObstacleClearance = 0.2f;

// The exponential makes easing independent of frame rate: two half-length frames cover the same
// share as one full frame. Damping 4 over 0.1 s gives about 0.33.
float Blend(float damping, float deltaSeconds) {
  return damping > 0 ? 1 - std::exp(-damping * deltaSeconds) : 1.0f;
}

}  // namespace

// An object already marked for destruction counts as gone, even while the world can still find it.
SceneObject* FollowCamera::Live(ObjectId id) const {
  SceneObject* object = id ? GetWorld().FindObject(id) : nullptr;
  return object && !object->IsDestroyRequested() ? object : nullptr;
}

SceneObject* FollowCamera::Target() const { return Live(m_Target); }
void FollowCamera::SetTarget(SceneObject* target) { m_Target = target ? target->Id() : 0; }
SceneObject* FollowCamera::LookAtTarget() const { return Live(m_LookAt); }
void FollowCamera::SetLookAtTarget(SceneObject* lookAt) { m_LookAt = lookAt ? lookAt->Id() : 0; }

void FollowCamera::LateUpdate() {
  const Time& time = GetWorld().GetTime();
  const float dt = time.DeltaTime();
  // The shake rides on top of the follow, which must not chase last frame's jolt.
  Node& node = GetNode();
  node.SetPosition(node.Position() - m_ShakeApplied);
  Follow(Blend(PositionDamping, dt), Blend(RotationDamping, dt));
  // Follow runs on scaled time and the shake on unscaled time, so a shake still dies away while
  // the game is paused.
  m_ShakeApplied = ShakeOffset(time.UnscaledDeltaTime());
  node.SetPosition(node.Position() + m_ShakeApplied);
}

void FollowCamera::Shake(float seconds, float metres) {
  m_ShakeSeconds = m_ShakeLeft = seconds;
  m_ShakeMetres = metres;
}

Vec3 FollowCamera::ShakeOffset(float realSeconds) {
  if (m_ShakeLeft <= 0 || m_ShakeSeconds <= 0) return {};
  m_ShakeLeft = std::max(0.0f, m_ShakeLeft - realSeconds);
  // Fades linearly: a 0.5 s shake of 0.2 m is down to 0.1 m after 0.25 s. It reaches exactly 0 at
  // the end, so no offset remains on the node.
  const float amplitude = m_ShakeMetres * m_ShakeLeft / m_ShakeSeconds;
  // Quick uneven wobbles on each axis; the game's random draws are left alone.
  const float t = m_ShakeSeconds - m_ShakeLeft;
  return Vec3{std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), std::sin(t * 61.0f + 2.1f)} * amplitude;
}

void FollowCamera::SnapToTarget() { Follow(1, 1); }

bool FollowCamera::WantedPosition(Vec3& position) {
  SceneObject* target = Target();
  if (!target) return false;
  const Node& node = target->GetNode();
  Vec3 flat = node.Forward();
  flat.y = 0;
  // Too short a flat direction cannot be normalised reliably, so the previous heading stays in
  // use.
  if (flat.Length() > 1e-3f) m_Heading = flat.Normalized();
  position = node.Position() - m_Heading * Distance + Vec3::Up() * Height;
  if (AvoidObstacles) position = AvoidObstacle(*target, position);
  return true;
}

Vec3 FollowCamera::AvoidObstacle(const SceneObject& target, Vec3 wanted) const {
  PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
  if (!physics) return wanted;
  const Vec3 from = target.GetNode().Position();
  // The ray starts inside the target, so the target's own body has to be left out or it could
  // block the view itself.
  const auto hit = physics->RaycastIgnoringTriggers(from, wanted, target.GetComponentInParent<RigidBody>());
  if (!hit) return wanted;
  const Vec3 toward = (wanted - from).Normalized();
  // Steps back towards the target: an obstacle hit 4 m out puts the camera at 3.8 m.
  return hit->Point - toward * kObstacleClearance;
}

void FollowCamera::Follow(float positionBlend, float rotationBlend) {
  Node& node = GetNode();
  Vec3 wanted;
  // Position comes first, because the rotation below aims from where the node now stands.
  if (WantedPosition(wanted)) node.SetPosition(Lerp(node.Position(), wanted, positionBlend));
  const SceneObject* look = LookAtTarget();
  if (!look) look = Target();
  if (!look) return;
  const Vec3 toward = look->GetNode().Position() - node.Position();
  // At practically the same point there is no direction to look in, so the rotation is kept.
  if (toward.Length() < 1e-4f) return;
  node.SetRotation(Slerp(node.Rotation(), Quat::LookRotation(toward, Vec3::Up()), rotationBlend));
}

}  // namespace crash
