#pragma once
// The ray caster for raycast vehicles: the physics engine's default one stops at trigger volumes,
// so wheels lose the ground over a checkpoint. This one looks through triggers and through the
// vehicle's own colliders, and respects a layer mask.
//
//   TriggerSkippingVehicleRaycaster raycaster(physics, &chassisBody);
//   btRaycastVehicle vehicle(tuning, &chassisBody.BulletBody(), &raycaster);
//
// castRay returns the simulation object that was hit (non-null on a hit).

#include <cstdint>

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include "platform/physics/PhysicsWorld.h"

namespace crash {

class RigidBody;

class TriggerSkippingVehicleRaycaster : public btVehicleRaycaster {
 public:
  TriggerSkippingVehicleRaycaster(PhysicsWorld& physics, const RigidBody* vehicleBody,
                                  std::uint32_t layerMask = PhysicsWorld::kDefaultRaycastLayers);

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

  /// The hit of the last castRay that hit something.
  const RaycastHit& LastHit() const { return m_LastHit; }

 private:
  PhysicsWorld& m_Physics;
  const RigidBody* m_VehicleBody;
  std::uint32_t m_LayerMask;
  RaycastHit m_LastHit;
};

}  // namespace crash
