/*
 * Answers Bullet's vehicle wheel rays with the physics world's own raycast, translating the hit
 * into Bullet's result and keeping a copy for LastHit.
 */
#include "platform/physics/detail/TriggerSkippingVehicleRaycaster.h"

#include "platform/physics/detail/BulletConversions.h"

namespace crash {

TriggerSkippingVehicleRaycaster::TriggerSkippingVehicleRaycaster(PhysicsWorld& physics, const RigidBody* vehicleBody,
                                                                 std::uint32_t layerMask)
    : m_Physics(physics), m_VehicleBody(vehicleBody), m_LayerMask(layerMask) {}

void* TriggerSkippingVehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                               btVehicleRaycasterResult& result) {
  const std::optional<RaycastHit> hit = m_Physics.RaycastIgnoringTriggers(ToVec3(from), ToVec3(to), m_VehicleBody, m_LayerMask);
  // A miss leaves both result and m_LastHit as they were.
  if (!hit) return nullptr;
  const float length = (to - from).length();
  result.m_hitPointInWorld = ToBullet(hit->Point);
  result.m_hitNormalInWorld = ToBullet(hit->Normal);
  // A hit 0.5 along a ray of length 2 gives 0.25; a ray of no length gives 0 instead of dividing
  // by zero.
  result.m_distFraction = length > 0 ? hit->Distance / length : 0;
  m_LastHit = *hit;
  return const_cast<btCollisionObject*>(hit->SimulationObject);
}

}  // namespace crash
