#pragma once
// The base of every collider: a shape on a scene object that rigid bodies bump into, or, as a
// trigger, a volume that reports what enters, stays in and leaves it.
//
// Where a collider belongs: colliders on an object with a rigid body, or on its descendants
// (down to the next rigid body), form that body's compound shape and move with it; a collider
// with no rigid body above it is static geometry (it may still be moved through its node; the
// physics world follows). The node's world scale (lossy scale) applies to the shape.
//
// Triggers push nothing. A pair with a trigger reports only when at least one side belongs to a
// rigid body: a static trigger (a checkpoint) never meets static geometry, while a trigger on a
// body (a vehicle's ground sensor) does. Disabling the collider (or deactivating its
// object) takes it out of the simulation; pairs it was in report an exit at the next fixed step.
//
// Setters may be called at any time, from callbacks too; the physics world applies changes before
// its next step or query. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace crash {

class PhysicsWorld;
class RigidBody;
class SceneObject;

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return m_IsTrigger; }
  void SetIsTrigger(bool isTrigger);

  const PhysicsMaterial& Material() const { return m_Material; }
  void SetMaterial(const PhysicsMaterial& material);
  float Friction() const { return m_Material.Friction; }
  void SetFriction(float friction);
  float Bounciness() const { return m_Material.Bounciness; }
  void SetBounciness(float bounciness);

  /// The enabled rigid body on this collider's object or, failing that, its nearest ancestor
  /// that has one; null for static geometry.
  RigidBody* AttachedRigidBody() const;

  /// The point of this collider nearest to `worldPoint` (the point itself when it is inside),
  /// in world space, metres.
  Vec3 ClosestPoint(Vec3 worldPoint) const;
  /// World-space axis-aligned bounds of the shape, metres.
  Bounds WorldBounds() const;
  /// The physics world this collider reports to, or null when its world has none.
  PhysicsWorld* Physics() const { return m_Physics; }
  /// Taking part in the simulation right now (enabled, active, and applied by the world).
  bool IsInSimulation() const { return m_InSimulation; }

 protected:
  Collider();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The shape centred on the collider's own origin (the node origin moved by ShapeCenter), with
  /// the node's lossy `scale` already applied. `enclosesVolume` when it must be a closed volume
  /// (a trigger, or part of a rigid body) rather than a surface.
  /// Null when there is nothing to build (a mesh collider without a mesh).
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool enclosesVolume) = 0;
  /// Offset of the shape from the node's origin, in the node's local (unscaled) units.
  virtual Vec3 ShapeCenter() const = 0;
  /// The nearest point of the shape to `local` (in the shape's frame, scaled units).
  virtual Vec3 ClosestPointLocal(Vec3 local, Vec3 scale) const = 0;
  /// Cubic metres, used to share a body's mass between its colliders.
  virtual float Volume(Vec3 scale) const = 0;
  /// Called once, on Awake or when first simulated, if the object has a mesh: wrap the mesh in
  /// whatever was not given explicitly.
  virtual void FitToMesh(const Bounds& /*meshBounds*/) {}
  /// Shape parameters changed: rebuild before the next step or query.
  void ShapeChanged();
  /// The built shape, if any (for subclasses that need it for queries).
  const btCollisionShape* Shape() const { return m_Shape.get(); }
  /// Leaves the simulation now; subclasses whose shapes point into their own data call this
  /// from their destructor, before that data goes.
  void LeaveSimulation();

 private:
  friend class PhysicsWorld;

  /// Node pose times the shape offset, without scale.
  void ShapeWorldPose(Vec3& position, Quat& rotation) const;
  /// Fits the shape to the object's mesh the first time a mesh is there to fit.
  void TryFitToMesh();

  PhysicsMaterial m_Material;
  bool m_IsTrigger = false;
  bool m_FittedToMesh = false;

  // Simulation state, kept by PhysicsWorld.
  PhysicsWorld* m_Physics = nullptr;
  std::uint32_t m_Serial;                            // creation order, for a stable report order
  std::unique_ptr<btCollisionShape> m_Shape;
  Vec3 m_ShapeScale = Vec3::One();
  bool m_ShapeDirty = true;
  bool m_ShapeForBody = false;
  std::unique_ptr<btCollisionObject> m_OwnObject;  // static or trigger: its own collision object
  RigidBody* m_Body = nullptr;                       // solid part of this body's compound
  int m_ChildIndex = -1;
  std::vector<const SceneObject*> m_Ancestors;       // parent chain when placed, to notice re-parenting
  int m_PlacedLayer = 0;
  bool m_PlacedTrigger = false;
  bool m_Registered = false;
  bool m_Dirty = false;
  bool m_InSimulation = false;
  bool m_Moving = false;        // a static object that has been moved: treated as kinematic
  Vec3 m_SyncedPosition;
  Quat m_SyncedRotation;
  std::size_t m_ListIndex = 0;  // position in the world's collider list
};

}  // namespace crash
