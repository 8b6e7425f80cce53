#pragma once
// A rigid body: makes its scene object move under forces, gravity and contacts. Its shape is the
// compound of the solid colliders on its object and on descendants (see Collider.h).
//
// Units: metres, kilograms, seconds; velocities in metres per second, angular velocities in
// radians per second (world axes); forces in newtons, torques in newton metres (see ForceMode).
// The physics world writes the body's pose to its node after every fixed step; moving the node
// from code teleports the body (keeping its velocity). A kinematic body is moved only by its node
// or MovePosition/MoveRotation, pushes dynamic bodies and ignores forces.
//
// Disabling the component or deactivating its object takes the body out of the simulation (its
// colliders then count as static geometry while the object stays active); enabling puts it back
// with the velocity it had. Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidBodyConstraints.h"

class btRigidBody;
class btCompoundShape;

namespace crash {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  /// Metres per second: the most an explosion changes a body's speed by.
  static constexpr float kBlastSpeed = 15;

  /// Kilograms; default 1 (values below 1e-7 become 1e-7).
  float Mass() const { return m_Mass; }
  void SetMass(float kilograms);
  bool UseGravity() const { return m_UseGravity; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return m_IsKinematic; }
  void SetIsKinematic(bool isKinematic);
  /// Linear drag per second: each second without forces, speed divides by (1 + drag); default 0.
  float Drag() const { return m_Drag; }
  void SetDrag(float drag);
  /// The same for spin; default 0.05.
  float AngularDrag() const { return m_AngularDrag; }
  void SetAngularDrag(float angularDrag);
  /// Continuous collision detection: a body that moves further than about half its size in one
  /// step is swept as a sphere (its shape's smallest half extent) instead of jumping, so a fast
  /// one (a cannon ball) cannot tunnel through thin colliders. Off by default.
  bool ContinuousCollision() const { return m_ContinuousCollision; }
  void SetContinuousCollision(bool on);
  /// RigidBodyConstraints flags; freezing an axis also stops any motion along it.
  int Constraints() const { return m_Constraints; }
  void SetConstraints(int flags);

  /// World linear velocity of the centre of mass, metres per second.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  /// World angular velocity, radians per second.
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  /// Velocity of the body's material at a world point, metres per second.
  Vec3 GetPointVelocity(Vec3 worldPoint) const;

  /// Forces in world axes (Force and Acceleration act in the next fixed step; Impulse and
  /// VelocityChange change the velocity at once). No effect on kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// As AddForce, with `force` in the body's own axes.
  void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Turns the torques added since the last simulation step into the spin they would give over
  /// one fixed step, capped at `maxRadiansPerSecond`, so no push can spin the body faster; the
  /// forces added stay.
  void CapSpinFromPendingTorque(float maxRadiansPerSecond);
  /// A world force applied at a world point: pushes and, off the centre of mass, turns.
  void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);
  /// An explosion at `centre`: with d the distance from the centre to the nearest point of the
  /// body's colliders, nothing when d is at or beyond `radius`, else a force of
  /// power × (1 − d / radius) along the line from the centre to that point, applied at that point.
  /// A non-zero `upwardsModifier` moves the apparent centre that many metres down for the
  /// direction only, so the blast lifts. A centre inside a collider pushes towards the centre of
  /// mass (straight up when it is the centre of mass). The push never changes the body's speed
  /// by more than kBlastSpeed: a light body flies with the blast instead of being shot away.
  void AddExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  /// Centre of mass in the node's local axes, metres (unscaled). By default the volume-weighted
  /// centre of the solid colliders; setting it fixes it until ResetCenterOfMass.
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(Vec3 local);
  void ResetCenterOfMass();
  Vec3 WorldCenterOfMass() const;

  /// Kinematic bodies: move there during the next fixed step (sweeping, so dynamic bodies are
  /// pushed). Dynamic bodies: teleport there at the next step, keeping the velocity.
  void MovePosition(Vec3 position);
  void MoveRotation(const Quat& rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  /// World pose of the body (its node's origin), as the simulation has it.
  Vec3 Position() const;
  Quat Rotation() const;
  /// Teleports the body and its node at once.
  void SetPosition(Vec3 position);
  void SetRotation(const Quat& rotation);

  /// The nearest point of the body's colliders to `worldPoint` (its solid colliders, else its
  /// triggers, else its centre of mass), world space.
  Vec3 ClosestPointOnColliders(Vec3 worldPoint) const;
  /// Colliders that currently belong to this body, solid ones first.
  std::vector<Collider*> AttachedColliders() const;
  /// In the physics world's simulation right now.
  bool IsInSimulation() const { return m_InWorld; }

  /// The underlying body, for kits built on the physics engine (a raycast vehicle's chassis).
  /// It lives as long as this component; its shape and flags are managed here.
  btRigidBody& BulletBody() const { return *m_Body; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  void ApplyDamping();
  void ApplyFactors();
  void ApplyMassProperties();
  void ApplyGravity();
  void ApplyContinuousCollision();
  void Activate();
  /// Applies pending structure changes (through the world) so queries see the current shape.
  void EnsureUpToDate() const;

  float m_Mass = 1;
  bool m_UseGravity = true;
  bool m_IsKinematic = false;
  float m_Drag = 0;
  float m_AngularDrag = 0.05f;
  int m_Constraints = RigidBodyConstraints::None;
  bool m_ContinuousCollision = false;
  Vec3 m_CenterOfMass;
  bool m_CenterOfMassGiven = false;
  Vec3 m_UnitInertia{0.1f, 0.1f, 0.1f};  // principal inertia per kilogram, body axes

  // Simulation state, kept by PhysicsWorld.
  PhysicsWorld* m_Physics = nullptr;
  std::unique_ptr<btCompoundShape> m_Compound;
  std::unique_ptr<btRigidBody> m_Body;
  std::vector<Collider*> m_Solids;    // solid colliders placed on this body
  std::vector<Collider*> m_Children;  // the compound's children, in child order
  std::vector<Collider*> m_Triggers;  // triggers that follow this body
  bool m_Registered = false;
  bool m_InWorld = false;
  bool m_Dirty = false;               // compound or mass properties need rebuilding
  bool m_HasMoveTarget = false;
  Vec3 m_MovePosition;
  Quat m_MoveRotation;
  Vec3 m_SyncedPosition;              // node pose last written to or read from the simulation
  Quat m_SyncedRotation;
  Vec3 m_PreStepVelocity;
  bool m_WasActive = false;           // awake when the step began
  int m_Depth = 0;                    // hierarchy depth, so parents write their pose first
  std::size_t m_ListIndex = 0;
};

}  // namespace crash
