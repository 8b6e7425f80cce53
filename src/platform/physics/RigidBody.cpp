/*
 * Wraps one Bullet rigid body in a scene component, turning mass, drag, constraints, gravity,
 * forces and poses into Bullet calls. Setters store the value and then run an Apply method that
 * pushes it to the body, so a setting can be made before the body enters the simulation. Changes
 * to the kinematic state or the centre of mass also mark the body dirty, and the physics world
 * applies them at its next sync; some getters force that sync first. Bullet's transform sits at
 * the centre of mass while the node's pose is its own origin, so the pose methods convert between
 * the two.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

namespace crash {

namespace {
// Stays above zero because Bullet takes a mass of zero to mean a static body.
constexpr float kMinimumMass = 1e-7f;
// Below these speeds (m/s, rad/s) for two seconds a body falls asleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

/// The engine's damping factor d (speed × (1 − d)^t) that matches "speed divides by
/// (1 + drag × dt) each fixed step".
float DampingFor(float drag) {
  // Bullet multiplies speed by (1 − d)^dt each step, so d = 1 − (1 + dt × drag)^(−1/dt) leaves
  // exactly 1 / (1 + dt × drag). With drag 1 and dt 0.02, d is about 0.63 and each step divides
  // the speed by 1.02.
  if (drag <= 0) return 0;
  const float dt = Time::kFixedDeltaTime;
  return Clamp01(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt));
}

// A flagged axis gets 0 and a free one 1, so freezing only y gives (1, 0, 1).
Vec3 Factors(int constraints, int xFlag, int yFlag, int zFlag) {
  return {constraints & xFlag ? 0.0f : 1.0f, constraints & yFlag ? 0.0f : 1.0f, constraints & zFlag ? 0.0f : 1.0f};
}
}  // namespace

// The body starts on its empty compound and without a motion state, so poses are exchanged through
// its world transform. Gravity waits for Awake, when the physics world can be looked up.
RigidBody::RigidBody() {
  m_Compound = std::make_unique<btCompoundShape>(true, 0);
  btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, m_Compound.get(), ToBullet(m_UnitInertia * m_Mass));
  m_Body = std::make_unique<btRigidBody>(info);
  m_Body->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  TagObject(*m_Body, ObjectKind::Body, this, 0, ObjectFlags::OfBody | ObjectFlags::Dynamic);
  ApplyDamping();
  ApplyMassProperties();
}

// Runs before the members are destroyed, so the Bullet body still exists while the world lets go
// of it.
RigidBody::~RigidBody() {
  if (m_Physics && m_Registered) m_Physics->Unregister(*this);
}

void RigidBody::Awake() {
  m_Physics = PhysicsWorld::Of(GetWorld());
  if (!m_Physics) Log::Warning("rigid body without a physics world, not simulated: " + Object().Path());
  ApplyGravity();
}

void RigidBody::OnEnable() {
  if (m_Physics) m_Physics->Register(*this);
}

void RigidBody::OnDisable() {
  if (m_Physics && m_Registered) m_Physics->Unregister(*this);
}

// ---- properties ----

void RigidBody::SetMass(float kilograms) {
  // The argument order also turns a NaN into the minimum mass, since the comparison is then false.
  m_Mass = std::max(kMinimumMass, kilograms);
  ApplyMassProperties();
}

void RigidBody::SetUseGravity(bool useGravity) {
  m_UseGravity = useGravity;
  ApplyGravity();
}

void RigidBody::SetIsKinematic(bool isKinematic) {
  if (m_IsKinematic == isKinematic) return;
  m_IsKinematic = isKinematic;
  // Mass goes first: setGravity converts the acceleration to a force using the body's current
  // mass, and a body with zero inverse mass gets no such force.
  ApplyMassProperties();
  ApplyGravity();
  // The pair filter treats kinematic and dynamic bodies differently.
  if (m_Registered) m_Physics->MarkDirty(*this);
}

void RigidBody::SetDrag(float drag) {
  m_Drag = std::max(0.0f, drag);
  ApplyDamping();
}

void RigidBody::SetAngularDrag(float angularDrag) {
  m_AngularDrag = std::max(0.0f, angularDrag);
  ApplyDamping();
}

void RigidBody::SetConstraints(int flags) {
  m_Constraints = flags & RigidBodyConstraints::FreezeAll;
  ApplyFactors();
}

void RigidBody::ApplyDamping() { m_Body->setDamping(DampingFor(m_Drag), DampingFor(m_AngularDrag)); }

void RigidBody::ApplyFactors() {
  using namespace RigidBodyConstraints;
  const btVector3 linear = ToBullet(Factors(m_Constraints, FreezePositionX, FreezePositionY, FreezePositionZ));
  const btVector3 angular = ToBullet(Factors(m_Constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ));
  m_Body->setLinearFactor(linear);
  m_Body->setAngularFactor(angular);
  // The factors only scale later pushes, so speed already present on a frozen axis is removed
  // here. Velocity (3, 2, 0) with y frozen becomes (3, 0, 0), and unfreezing does not bring it
  // back.
  m_Body->setLinearVelocity(m_Body->getLinearVelocity() * linear);
  m_Body->setAngularVelocity(m_Body->getAngularVelocity() * angular);
}

// Switches the Bullet body between its kinematic and dynamic setup, then reapplies what depends on
// it. Becoming kinematic drops the velocity; the dynamic path wakes the body, so a mass change
// does too.
void RigidBody::ApplyMassProperties() {
  int flags = m_Body->getCollisionFlags();
  if (m_IsKinematic) {
    m_Body->setMassProps(0, btVector3(0, 0, 0));
    // A zero mass marks the body static; a kinematic body must stay in the moving set.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    m_Body->setCollisionFlags(flags);
    m_Body->forceActivationState(DISABLE_DEACTIVATION);
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    m_Body->setMassProps(m_Mass, ToBullet(m_UnitInertia * m_Mass));
    // The flags are read again because setMassProps has just cleared the static flag for a
    // non-zero mass; the copy taken at the top may still hold it.
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet's ordinary setActivationState cannot leave DISABLE_DEACTIVATION, so it is forced;
    // otherwise a body that was once kinematic would never sleep again.
    if (m_Body->getActivationState() == DISABLE_DEACTIVATION) m_Body->forceActivationState(ACTIVE_TAG);
    m_Body->activate(true);
  }
  // Refreshes the world-space inverse inertia, so torque impulses applied before the next step use
  // the new values.
  m_Body->updateInertiaTensor();
  ApplyFactors();
  ApplyContinuousCollision();
}

void RigidBody::SetContinuousCollision(bool on) {
  m_ContinuousCollision = on;
  ApplyContinuousCollision();
}

// Takes a snapshot of the current shape, so it must run again when the shape changes. Half extents
// of 0.5, 0.2 and 1 give radius 0.2 and threshold 0.1: the sweep starts above 0.1 m per step, or 5
// m/s at 0.02 s.
void RigidBody::ApplyContinuousCollision() {
  float radius = 0;
  // The body's shape: its one collider's own, or the compound of several.
  const btCollisionShape* shape = m_Body->getCollisionShape();
  const bool hasShape = shape && (shape != m_Compound.get() || m_Compound->getNumChildShapes() > 0);
  if (m_ContinuousCollision && hasShape) {
    btVector3 min, max;
    shape->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    radius = std::min({half.x(), half.y(), half.z()});
  }
  // A threshold of 0 turns the sweep off.
  m_Body->setCcdMotionThreshold(radius * 0.5f);
  m_Body->setCcdSweptSphereRadius(radius);
}

void RigidBody::ApplyGravity() {
  if (m_UseGravity && !m_IsKinematic) {
    // Without the disable flag, Bullet overwrites the body's gravity when the body is added to its
    // world or the world's gravity changes, so the flag and the value must be set together.
    m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    m_Body->setGravity(ToBullet(m_Physics ? m_Physics->Gravity() : Vec3{0, -9.81f, 0}));
    // A sleeping body would otherwise hang in place after gravity is turned on.
    m_Body->activate(true);
  } else {
    m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_Body->setGravity(btVector3(0, 0, 0));
  }
}

void RigidBody::Activate() {
  if (!m_IsKinematic) m_Body->activate(true);
}

void RigidBody::EnsureUpToDate() const {
  if (m_Physics && m_Dirty && m_Registered) m_Physics->SyncNow();
}

// ---- velocity ----

Vec3 RigidBody::Velocity() const { return ToVec3(m_Body->getLinearVelocity()); }

void RigidBody::SetVelocity(Vec3 metresPerSecond) {
  if (m_IsKinematic) return;
  // Multiplying by the factor keeps frozen axes at zero, as Bullet does not apply it to a velocity
  // set directly.
  m_Body->setLinearVelocity(ToBullet(metresPerSecond) * m_Body->getLinearFactor());
  Activate();
}

Vec3 RigidBody::AngularVelocity() const { return ToVec3(m_Body->getAngularVelocity()); }

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
  if (m_IsKinematic) return;
  m_Body->setAngularVelocity(ToBullet(radiansPerSecond) * m_Body->getAngularFactor());
  Activate();
}

// Predicts the spin after one step as current spin plus inverse inertia × torque × dt, and scales
// it down with its axis kept. A spin of 3 rad/s with 4 more pending about the same axis gives 7; a
// cap of 5 scales it by 5/7. Torques added after this call are not capped.
void RigidBody::CapSpinFromPendingTorque(float maxRadiansPerSecond) {
  const btVector3 force = m_Body->getTotalForce();
  const btVector3 spin = m_Body->getAngularVelocity() +
                         m_Body->getInvInertiaTensorWorld() * m_Body->getTotalTorque() * Time::kFixedDeltaTime;
  const btScalar rate = spin.length();
  // Clears force and torque together, hence the force saved above and put back below. A torque
  // left in place would be counted again by the step.
  m_Body->clearForces();
  m_Body->applyCentralForce(force);
  SetAngularVelocity(ToVec3(rate > maxRadiansPerSecond ? spin * (maxRadiansPerSecond / rate) : spin));
}

Vec3 RigidBody::GetPointVelocity(Vec3 worldPoint) const {
  // Despite its name, Bullet's call expects an offset from the centre of mass in world axes.
  return ToVec3(m_Body->getVelocityInLocalPoint(ToBullet(worldPoint - WorldCenterOfMass())));
}

// ---- forces ----

namespace {
/// World inertia tensor times v (kg m²·v).
btVector3 InertiaTimes(const btRigidBody& body, const btVector3& v) {
  // The inertia is diagonal only in body axes, so v is rotated in, divided by the inverse inertia
  // and rotated back. An inverse of 10 means 0.1 kg m², turning 5 rad/s² into 0.5 N m. An axis
  // with zero inverse yields 0 instead of a division by zero.
  const btMatrix3x3& basis = body.getWorldTransform().getBasis();
  const btVector3 inv = body.getInvInertiaDiagLocal();
  const btVector3 local = basis.transpose() * v;
  const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                         inv.z() > 0 ? local.z() / inv.z() : 0);
  return basis * scaled;
}
}  // namespace

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  // A zero force returns before Activate, so calling this each step with nothing to add lets the
  // body sleep.
  if (m_IsKinematic || force.SqrLength() == 0) return;
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: m_Body->applyCentralForce(f); break;
    // Multiplying by mass cancels Bullet's division by it: 3 m/s² on 2 kg is applied as 6 N.
    case ForceMode::Acceleration: m_Body->applyCentralForce(f * m_Mass); break;
    case ForceMode::Impulse: m_Body->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: m_Body->applyCentralImpulse(f * m_Mass); break;
  }
  // Bullet's apply calls do not wake a sleeping body, which would ignore the push.
  Activate();
}

void RigidBody::AddRelativeForce(Vec3 force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  if (m_IsKinematic || torque.SqrLength() == 0) return;
  const btVector3 t = ToBullet(torque);
  switch (mode) {
    case ForceMode::Force: m_Body->applyTorque(t); break;
    case ForceMode::Acceleration: m_Body->applyTorque(InertiaTimes(*m_Body, t)); break;
    case ForceMode::Impulse: m_Body->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: m_Body->applyTorqueImpulse(InertiaTimes(*m_Body, t)); break;
  }
  Activate();
}

void RigidBody::AddRelativeTorque(Vec3 torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
  if (m_IsKinematic || force.SqrLength() == 0) return;
  const btVector3 f = ToBullet(force);
  const btVector3 arm = ToBullet(worldPosition - WorldCenterOfMass());
  switch (mode) {
    case ForceMode::Force: m_Body->applyForce(f, arm); break;
    case ForceMode::Acceleration: m_Body->applyForce(f * m_Mass, arm); break;
    case ForceMode::Impulse: m_Body->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: m_Body->applyImpulse(f * m_Mass, arm); break;
  }
  Activate();
}

void RigidBody::AddExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  if (m_IsKinematic || radius <= 0) return;
  const Vec3 point = ClosestPointOnColliders(centre);
  const float distance = Distance(point, centre);
  if (distance >= radius) return;
  const Vec3 apparentCentre = centre - Vec3::Up() * upwardsModifier;
  Vec3 direction = (point - apparentCentre).Normalized();
  // When the nearest point is the apparent centre there is no line to push along, so the centre of
  // mass gives the direction, and up is the last resort.
  if (direction.SqrLength() == 0) direction = (WorldCenterOfMass() - apparentCentre).Normalized();
  if (direction.SqrLength() == 0) direction = Vec3::Up();
  // Both early returns keep this factor above 0 and at most 1. Power 100, radius 10 and distance 4
  // give 60.
  float magnitude = power * (1.0f - distance / radius);
  // A blast moves nothing faster than its own wind: a light body takes the speed of the blast,
  // not the push that throws a heavy one.
  const float seconds = mode == ForceMode::Force || mode == ForceMode::Acceleration ? Time::kFixedDeltaTime : 1.0f;
  const float perMass = mode == ForceMode::Force || mode == ForceMode::Impulse ? 1.0f / m_Mass : 1.0f;
  const float speed = magnitude * seconds * perMass;
  // The cap holds per call. An impulse of 60 on 2 kg would give 30 m/s, so it is halved to 30; in
  // Force mode the same 60 gives 60 × 0.02 / 2 = 0.6 m/s and passes unchanged.
  if (speed > kBlastSpeed) magnitude *= kBlastSpeed / speed;
  AddForceAtPosition(direction * magnitude, point, mode);
}

// ---- centre of mass, pose ----

Vec3 RigidBody::CenterOfMass() const {
  EnsureUpToDate();
  return m_CenterOfMass;
}

void RigidBody::SetCenterOfMass(Vec3 local) {
  m_CenterOfMass = local;
  m_CenterOfMassGiven = true;
  if (m_Registered) m_Physics->MarkDirty(*this);
}

void RigidBody::ResetCenterOfMass() {
  // The old value stays in m_CenterOfMass until the world rebuilds the body; CenterOfMass triggers
  // that sync.
  m_CenterOfMassGiven = false;
  if (m_Registered) m_Physics->MarkDirty(*this);
}

Vec3 RigidBody::WorldCenterOfMass() const {
  EnsureUpToDate();
  if (m_InWorld) return ToVec3(m_Body->getCenterOfMassPosition());
  return GetNode().Position() + GetNode().Rotation() * m_CenterOfMass;
}

Vec3 RigidBody::Position() const {
  if (!m_InWorld) return GetNode().Position();
  const btTransform& t = m_Body->getWorldTransform();
  // Steps back from the centre of mass to the node's origin. With a local centre (0, 0.5, 0), no
  // rotation and a Bullet origin at (0, 2, 0), the result is (0, 1.5, 0).
  return ToVec3(t.getOrigin()) - ToQuat(t.getRotation()) * m_CenterOfMass;
}

Quat RigidBody::Rotation() const {
  if (!m_InWorld) return GetNode().Rotation();
  return ToQuat(m_Body->getWorldTransform().getRotation()).Normalized();
}

void RigidBody::SetPosition(Vec3 position) {
  // The node must move first, because Teleport takes the pose from it.
  GetNode().SetPosition(position);
  if (m_Physics && m_InWorld) m_Physics->Teleport(*this);
}

void RigidBody::SetRotation(const Quat& rotation) {
  GetNode().SetRotation(rotation);
  if (m_Physics && m_InWorld) m_Physics->Teleport(*this);
}

void RigidBody::MovePosition(Vec3 position) {
  // Fills the half of the target that was not given, so moving only the position keeps the current
  // rotation. A later MoveRotation finds the target set and leaves this position alone;
  // MoveRotation mirrors this.
  if (!m_HasMoveTarget) m_MoveRotation = GetNode().Rotation();
  m_MovePosition = position;
  m_HasMoveTarget = true;
}

void RigidBody::MoveRotation(const Quat& rotation) {
  if (!m_HasMoveTarget) m_MovePosition = GetNode().Position();
  m_MoveRotation = rotation.Normalized();
  m_HasMoveTarget = true;
}

bool RigidBody::IsSleeping() const { return m_Body->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::Sleep() {
  if (m_IsKinematic) return;
  // Speed is cleared first, or the body would resume its old motion on waking.
  m_Body->setLinearVelocity(btVector3(0, 0, 0));
  m_Body->setAngularVelocity(btVector3(0, 0, 0));
  m_Body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() { Activate(); }

// ---- colliders ----

std::vector<Collider*> RigidBody::AttachedColliders() const {
  std::vector<Collider*> solids, triggers;
  for (Collider* c : Object().GetComponentsInChildren<Collider>())
    if (c->Enabled() && c->AttachedRigidBody() == this) (c->IsTrigger() ? triggers : solids).push_back(c);
  solids.insert(solids.end(), triggers.begin(), triggers.end());
  return solids;
}

Vec3 RigidBody::ClosestPointOnColliders(Vec3 worldPoint) const {
  const std::vector<Collider*> colliders = AttachedColliders();
  // Relies on solids being listed first: a solid at the front means at least one exists, and the
  // loop can stop at the first trigger.
  const bool anySolid = !colliders.empty() && !colliders.front()->IsTrigger();
  // Remains the answer when the body has no colliders.
  Vec3 best = WorldCenterOfMass();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Collider* c : colliders) {
    if (anySolid && c->IsTrigger()) break;
    const Vec3 p = c->ClosestPoint(worldPoint);
    const float d = (p - worldPoint).SqrLength();
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

}  // namespace crash
