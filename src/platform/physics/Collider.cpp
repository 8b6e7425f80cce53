/*
 * Ties a collider's life to the physics world: Awake finds the world and may fit the shape to a
 * mesh, OnEnable and OnDisable register and unregister it, and the destructor takes it out for
 * good. Setters only record a change; those that alter the shape or the trigger flag also mark a
 * registered collider dirty for the world to pick up. Pose queries share ShapeWorldPose, which
 * leaves scale out, so ClosestPoint passes the scale on separately.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/Log.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConversions.h"

namespace crash {

namespace {
std::uint32_t s_NextColliderSerial = 1;
}  // namespace

SceneObject& RaycastHit::Object() const { return HitCollider->Object(); }
SceneObject& Collision::OtherObject() const { return Other->Object(); }

Collider::Collider() : m_Serial(s_NextColliderSerial++) {}

Collider::~Collider() { LeaveSimulation(); }

// Must bear being called twice: MeshCollider's destructor runs it, then the base destructor does.
// The shape goes last, after the world has let go of the collider.
void Collider::LeaveSimulation() {
  if (!m_Physics) return;
  if (m_Registered) m_Physics->Unregister(*this);
  m_Physics->ForgetPairs(*this);
  m_Shape.reset();
}

void Collider::Awake() {
  m_Physics = PhysicsWorld::Of(GetWorld());
  if (!m_Physics) Log::Warning("collider without a physics world, not simulated: " + Object().Path());
  TryFitToMesh();
}

void Collider::TryFitToMesh() {
  if (m_FittedToMesh) return;
  const auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->SharedMesh || filter->SharedMesh->VertexCount() == 0) return;
  // Set only once a mesh with vertices is found, so a mesh that arrives after Awake can still be
  // fitted.
  m_FittedToMesh = true;
  FitToMesh(filter->SharedMesh->ComputeBounds());
}

void Collider::OnEnable() {
  if (m_Physics) m_Physics->Register(*this);
}

// Pairs are kept here, unlike in OnDestroy, so that DeliverPairs can still report the exit they
// are owed.
void Collider::OnDisable() {
  if (m_Physics && m_Registered) m_Physics->Unregister(*this);
}

void Collider::OnDestroy() {
  if (m_Physics) m_Physics->ForgetPairs(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (m_IsTrigger == isTrigger) return;
  m_IsTrigger = isTrigger;
  if (m_Registered) m_Physics->MarkDirty(*this);
}

void Collider::SetMaterial(const PhysicsMaterial& material) { m_Material = material; }
void Collider::SetFriction(float friction) { m_Material.Friction = friction < 0 ? 0 : friction; }
void Collider::SetBounciness(float bounciness) { m_Material.Bounciness = Clamp01(bounciness); }

void Collider::ShapeChanged() {
  m_ShapeDirty = true;
  if (m_Registered) m_Physics->MarkDirty(*this);
}

RigidBody* Collider::AttachedRigidBody() const {
  for (const SceneObject* o = &Object(); o; o = o->Parent())
    if (RigidBody* body = o->GetComponent<RigidBody>(); body && body->Enabled()) return body;
  return nullptr;
}

void Collider::ShapeWorldPose(Vec3& position, Quat& rotation) const {
  const Node& node = GetNode();
  rotation = node.Rotation();
  // A centre of (0, 1, 0) under scale (2, 2, 2) becomes (0, 2, 0) before the rotation turns it.
  position = node.Position() + rotation * Scale(ShapeCenter(), node.LossyScale());
}

Vec3 Collider::ClosestPoint(Vec3 worldPoint) const {
  Vec3 position;
  Quat rotation;
  ShapeWorldPose(position, rotation);
  const Vec3 local = rotation.Inverse() * (worldPoint - position);
  return position + rotation * ClosestPointLocal(local, GetNode().LossyScale());
}

Bounds Collider::WorldBounds() const {
  Vec3 position;
  Quat rotation;
  ShapeWorldPose(position, rotation);
  // Without a built shape the result is a box of no size at the shape's centre.
  if (!m_Shape) return {position, position};
  btVector3 min, max;
  m_Shape->getAabb(ToBullet(position, rotation), min, max);
  return {ToVec3(min), ToVec3(max)};
}

}  // namespace crash
