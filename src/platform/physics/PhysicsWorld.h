#pragma once
// The physics world of one engine World: rigid bodies, colliders and triggers over the physics
// engine, stepped once per fixed step (0.02 s), plus ray and overlap queries.
//
//   world.AddService(std::make_unique<PhysicsWorld>(world), order);
//   auto* physics = component.GetWorld().GetService<PhysicsWorld>();
//
// One fixed step (FixedStep), in order:
//   1. apply pending changes: colliders and bodies enabled, disabled, re-parented, re-layered,
//      resized; push the node poses of kinematic bodies, of moved static colliders and of
//      triggers into the simulation; bodies whose nodes were moved by code are teleported
//   2. one simulation step of the fixed length (no sub-steps, no interpolation)
//   3. dynamic bodies' poses are written to their nodes, parents before children
//   4. contact pass: for every touching collider pair, once per step, enter (first step
//      touching), stay (later steps) or exit (first step apart, also when one side was disabled
//      or deactivated); a pair with a trigger reports OnTrigger*, a pair of solid colliders
//      OnCollision*. Each side's callbacks go to the started, enabled components of the
//      collider's object and, when different, of the object carrying its rigid body.
// Callbacks may destroy, deactivate, add or change anything; such changes take effect at the
// next step or query. Once an object is destroyed its colliders report nothing more (no exit).
// Pairs are reported in a stable order: oldest pair first; within a pair, the side whose collider
// was made first hears first.
//
// Main thread only. The world's services outlive its scene objects, so every component can
// reach this until it is destroyed.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerQuery.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace crash {

class Collider;
class RigidBody;
class World;
struct PairRecord;

class PhysicsWorld : public FrameSystem {
 public:
  /// Rays skip the layer "Ignore Raycast" (2) unless asked.
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& GetWorld() const { return m_World; }
  /// The physics world of `world`, or null.
  static PhysicsWorld* Of(const World& world);

  void FixedStep(float fixedDeltaSeconds) override;

  /// Metres per second squared; default (0, -9.81, 0).
  Vec3 Gravity() const { return m_Gravity; }
  void SetGravity(Vec3 gravity);

  /// Colliders on layers a and b pass through each other and never report (triggers included).
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  /// True when colliders on the two layers meet.
  bool LayersCollide(int layerA, int layerB) const;

  /// The first collider along the ray within `maxDistance` metres on the layers of `layerMask`.
  /// `direction` need not be normalised. A ray starting inside a collider does not hit it.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    std::uint32_t layerMask = kDefaultRaycastLayers,
                                    TriggerQuery triggers = TriggerQuery::Collide);
  /// Every collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     std::uint32_t layerMask = kDefaultRaycastLayers,
                                     TriggerQuery triggers = TriggerQuery::Collide);
  /// As Raycast, never hitting triggers, nor the colliders of `ignore` (a vehicle's own body).
  std::optional<RaycastHit> RaycastIgnoringTriggers(Vec3 from, Vec3 to, const RigidBody* ignore = nullptr,
                                                    std::uint32_t layerMask = kDefaultRaycastLayers);
  /// Colliders touching or inside the sphere, in the order the simulation finds them.
  std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask = kDefaultRaycastLayers,
                                       TriggerQuery triggers = TriggerQuery::Collide);

  /// The collider or rigid body behind a simulation object (from a kit's own queries).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);
  static RigidBody* RigidBodyOf(const btCollisionObject* object);

  /// The simulation, for kits (raycast vehicles add their actions here). Call SyncNow before
  /// querying it directly outside a step.
  btDiscreteDynamicsWorld& BulletWorld();
  /// Applies pending changes and node poses to the simulation now (queries do this themselves).
  void SyncNow();

  /// Wall-clock seconds the last simulation step took (the physics engine's own work only).
  double LastSimulationSeconds() const { return m_LastSimulationSeconds; }
  /// Collider pairs touching after the last step.
  std::size_t ActivePairCount() const;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class PairFilter;
  struct Impl;

  // Membership (components call these from their lifecycle).
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void MarkDirty(Collider& collider);
  void MarkDirty(RigidBody& body);
  void ForgetPairs(const Collider& collider);
  /// Moves the body in the simulation to its node's pose now (velocity kept).
  void Teleport(RigidBody& body);

  // Applying changes (PhysicsWorld.cpp).
  void Sync();
  void DetectColliderChanges();
  void Place(Collider& collider);
  void Detach(Collider& collider);
  void AddOwnObject(Collider& collider);
  void MoveOwnObject(Collider& collider, Vec3 nodePosition, const Quat& nodeRotation);
  void UpdateChildPose(Collider& collider);
  void RebuildBody(RigidBody& body);
  void ClearCompound(RigidBody& body);
  /// Gives the body `shape` (its compound, or its lone collider's shape).
  void UseShape(RigidBody& body, btCollisionShape* shape);
  void PushBodyPoses();
  void WriteBodyPoses();
  void RefreshAllPairs();

  // Reporting (PhysicsContacts.cpp).
  void CollectPairs();
  /// The record of the pair (a made before b), stamped as touching in this step.
  PairRecord& TouchPair(Collider& a, Collider& b, bool trigger);
  void DeliverPairs();
  void CompactPairs();

  // Queries (PhysicsQueries.cpp).
  std::optional<RaycastHit> ClosestHit(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                                       TriggerQuery triggers, const RigidBody* ignore);
  bool LayerBitsCollide(std::uint32_t bitsA, std::uint32_t bitsB) const;

  World& m_World;
  std::unique_ptr<Impl> m_Impl;
  Vec3 m_Gravity{0, -9.81f, 0};
  std::array<std::uint32_t, 32> m_LayerCollisionMasks;
  double m_LastSimulationSeconds = 0;
};

}  // namespace crash
