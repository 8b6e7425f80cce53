#pragma once
// Inside the physics world: the simulation objects, what each simulation object stands for, the
// pair filter and the table of touching pairs. Only the physics layer's own files include this.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace crash {

/// What a simulation object stands for, kept in its user index (kind), user index 2 (layer bits:
/// the union of its colliders' layers) and user index 3 (ObjectFlags); its user pointer is the
/// Collider (kind Collider) or the RigidBody (kind Body).
enum class ObjectKind : int { None = 0, Collider = 1, Body = 2 };
namespace ObjectFlags {
constexpr int Trigger = 1;
constexpr int OfBody = 2;   // a rigid body, or a trigger that follows one
constexpr int Dynamic = 4;  // a rigid body that is not kinematic
}  // namespace ObjectFlags

void TagObject(btCollisionObject& object, ObjectKind kind, void* owner, std::uint32_t layerBits, int flags);
inline ObjectKind KindOf(const btCollisionObject& object) {
  const int kind = object.getUserIndex();
  return kind == static_cast<int>(ObjectKind::Collider) || kind == static_cast<int>(ObjectKind::Body)
             ? static_cast<ObjectKind>(kind)
             : ObjectKind::None;
}
inline std::uint32_t LayerBitsOf(const btCollisionObject& object) { return static_cast<std::uint32_t>(object.getUserIndex2()); }
inline int FlagsOf(const btCollisionObject& object) { return object.getUserIndex3(); }

/// Decides which simulation objects may touch: layers, static triggers kept off static geometry, a
/// body's parts never against each other, and at least one dynamic body in a solid pair.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& physics) : m_Physics(physics) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  static bool ObjectsMayTouch(const PhysicsWorld& physics, const btCollisionObject& a, const btCollisionObject& b);

 private:
  const PhysicsWorld& m_Physics;
};

/// One collider pair that touched, A being the one created first (so reports keep one order).
struct PairRecord {
  Collider* A = nullptr;
  Collider* B = nullptr;
  bool Trigger = false;
  bool Announced = false;  // enter was delivered; exit is owed
  bool Dead = false;
  std::uint64_t Stamp = 0; // the step in which the pair last touched
  std::vector<ContactPoint> Contacts;  // as seen by A
  Vec3 ImpulseOnA;
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& physics);
  ~Impl();

  PairFilter Filter;  // first in, last out: the simulation may consult it until it is gone
  btDefaultCollisionConfiguration Configuration;
  btCollisionDispatcher Dispatcher{&Configuration};
  btDbvtBroadphase Broadphase;
  btSequentialImpulseConstraintSolver Solver;
  btDiscreteDynamicsWorld Simulation{&Dispatcher, &Broadphase, &Solver, &Configuration};

  std::vector<Collider*> Colliders;  // enabled colliders
  std::vector<RigidBody*> Bodies;    // enabled rigid bodies
  std::vector<Collider*> DirtyColliders;
  std::vector<RigidBody*> DirtyBodies;
  std::vector<RigidBody*> WriteOrder;  // scratch: bodies by hierarchy depth

  std::vector<PairRecord> Pairs;
  std::unordered_map<std::uint64_t, std::size_t> PairIndex;  // key of (A, B) serials -> Pairs index
  std::uint64_t Step = 0;
  bool Stepping = false;    // inside the simulation step: no structural change allowed
  bool Delivering = false;  // inside the contact callbacks
  Collision Scratch;        // reused for collision callbacks
};

}  // namespace crash
