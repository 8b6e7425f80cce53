/*
 * Each FixedUpdate turns the body about its right axis with a spring and damper towards the pitch
 * TargetPitch picks. TargetPitch asks FindGround for the slope below, keeps the flight state in
 * m_Airborne, m_AirPitch and m_Fall, and leaves a judged landing in m_Landing until TakeLanding
 * empties it.
 */
#include "platform/kits/PitchKeeper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RigidBodyConstraints.h"

namespace crash {

std::optional<float> PitchKeeper::TakeLanding() { return std::exchange(m_Landing, std::nullopt); }

// m_AirPitch and m_Fall need no reset here, because entering a flight sets both to 0.
void PitchKeeper::OnEnable() {
  m_Lean = 0;
  m_Airborne = false;
  m_Landing.reset();
}

std::optional<PitchKeeper::Ground> PitchKeeper::FindGround(const RigidBody& body) const {
  PhysicsWorld* physics = PhysicsWorld::Of(GetWorld());
  if (!physics) return std::nullopt;
  const Vec3 from = GetNode().Position();
  const std::optional<RaycastHit> hit = physics->RaycastIgnoringTriggers(from, from - Vec3::Up() * Reach, &body);
  if (!hit) return std::nullopt;
  const Vec3 forward = GetNode().Forward();
  const Vec3 flat = Vec3{forward.x, 0, forward.z}.Normalized();
  // Removing the part along the normal lays the level heading on the surface: on a 45 degree
  // climb, (0, 0, 1) becomes (0, 0.71, 0.71), a pitch of +45 degrees.
  const Vec3 along = (flat - hit->Normal * Dot(flat, hit->Normal)).Normalized();
  const RigidBody* under = hit->HitCollider->AttachedRigidBody();
  const bool loose = under && !under->IsKinematic();
  return Ground{hit->Distance, std::asin(Clamp(along.y, -1.0f, 1.0f)), loose};
}

float PitchKeeper::TargetPitch(const RigidBody& body, float pitch) {
  const std::optional<Ground> ground = FindGround(body);
  const float touch = TouchDistance > 0 ? TouchDistance : Reach;
  // Positive while moving down, so a rising body also counts as having stopped falling.
  const float fall = -body.Velocity().y;
  if (!m_Airborne && !ground) {
    m_Airborne = true;
    m_AirPitch = 0;
    m_Fall = 0;
  } else if (m_Airborne && ground && (ground->Distance <= touch || fall < kStoppedFalling)) {
    m_Airborne = false;
    // Level ground met at a pitch of -0.35 rad gives about +20 degrees, nose down.
    if (!ground->Loose && m_Fall > kLandingFall) m_Landing = (ground->Pitch - pitch) * kRad2Deg;
  }
  if (m_Airborne) m_Fall = std::max(m_Fall, fall);
  if (!m_Airborne) return ground ? ground->Pitch : 0.0f;
  const float step = LeanRate * kDeg2Rad * Time::kFixedDeltaTime;
  // Leaning turns the held pitch; let go, it comes back to level at the same rate.
  m_AirPitch = m_Lean != 0 ? m_AirPitch - m_Lean * step : m_AirPitch - Clamp(m_AirPitch, -step, step);
  return m_AirPitch;
}

void PitchKeeper::FixedUpdate() {
  RigidBody* body = GetComponent<RigidBody>();
  if (!body || body->IsKinematic()) return;
  // Once the body may turn about Y it is no longer ridden (a blast released it): let it tumble.
  if (!(body->Constraints() & RigidBodyConstraints::FreezeRotationY)) return;
  const Node& node = GetNode();
  const float pitch = std::asin(Clamp(node.Forward().y, -1.0f, 1.0f));
  const Vec3 right = node.Right();
  // A positive turn about right lowers the nose, hence the minus here and in AddTorque.
  const float rate = -Dot(body->AngularVelocity(), right);
  const float torque = Stiffness * (TargetPitch(*body, pitch) - pitch) - Damping * rate;
  body->AddTorque(right * -torque);
}

}  // namespace crash
