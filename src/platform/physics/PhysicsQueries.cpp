/*
 * Answers ray and sphere-overlap questions against the simulated shapes. Each public query calls
 * Sync first, so that pending scene changes reach the simulation, then hands Bullet a callback
 * object that collects the results. The filter is applied at two levels: to the whole collision
 * object before the exact test, and to the single collider once a hit is known, because one body's
 * object can stand for several colliders on different layers. ClosestHit does not sync by itself
 * and relies on its callers for that.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/Layers.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

// The queries of PhysicsWorld: rays and overlaps.

namespace crash {

namespace {
// Rays "to infinity" stop here (metres); the physics engine needs an end point.
constexpr float kLongestRay = 1e5f;

// The query callbacks keep a reference to this, so it has to outlive them; each query holds both
// on its own stack.
struct QueryFilter {
  std::uint32_t LayerMask;
  TriggerQuery Triggers;
  const RigidBody* Ignore;

  // Coarse test. For a body the layer bits are the union of its parts' layers, so passing here
  // only means that some part may match.
  bool Accepts(const btCollisionObject& object) const {
    if (KindOf(object) == ObjectKind::None) return false;
    if (Triggers == TriggerQuery::Ignore && (FlagsOf(object) & ObjectFlags::Trigger)) return false;
    // RigidBodyOf also resolves a trigger's own object to the body it belongs to, so ignoring a
    // body skips its triggers along with its solid parts.
    if (Ignore && PhysicsWorld::RigidBodyOf(&object) == Ignore) return false;
    return (LayerBitsOf(object) & LayerMask) != 0;
  }
  // Fine test on the part that was hit. With parts on layers 3 and 5 and a mask of layer 5 only,
  // the body passes the coarse test, but a hit on the layer 3 part is refused here.
  bool Accepts(const Collider* collider) const {
    return collider && collider->IsInSimulation() && !collider->Object().IsDestroyRequested() &&
           (Layers::Bit(collider->Object().Layer()) & LayerMask) != 0;
  }
};

// In closest mode every accepted hit lowers m_closestHitFraction, which lets Bullet drop anything
// farther along the ray. In all mode the fraction stays at its starting value, so no hit cuts off
// the ones behind it.
class RayQuery : public btCollisionWorld::RayResultCallback {
 public:
  RayQuery(const QueryFilter& filter, const btVector3& from, const btVector3& to, bool all)
      : m_Filter(filter), m_From(from), m_To(to), m_All(all) {
    // The engine's default ray cast against convex shapes is off by centimetres on large boxes
    // (a 400 m ground plate): wheels resting on it would jitter. The GJK cast is exact.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return m_Filter.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // A compound reports which part it hit through the shape info's triangle index.
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = PhysicsWorld::ColliderOf(result.m_collisionObject, part);
    // Returning the unchanged fraction keeps a refused part from hiding what lies behind it.
    if (!m_Filter.Accepts(collider)) return m_closestHitFraction;
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    RaycastHit hit;
    hit.Point = ToVec3(m_From.lerp(m_To, result.m_hitFraction));
    hit.Normal = ToVec3(normal).Normalized();
    // The fraction runs from 0 to 1 along the segment: 0.25 on a 20 m ray is a distance of 5 m.
    hit.Distance = (m_To - m_From).length() * result.m_hitFraction;
    hit.HitCollider = collider;
    hit.HitBody = PhysicsWorld::RigidBodyOf(result.m_collisionObject);
    hit.SimulationObject = result.m_collisionObject;
    m_Hits.push_back(hit);
    if (m_All) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    return result.m_hitFraction;
  }

  /// Closest mode: the last hit kept is the nearest (each later one was nearer).
  std::vector<RaycastHit>& Hits() { return m_Hits; }

 private:
  const QueryFilter& m_Filter;
  btVector3 m_From, m_To;
  bool m_All;
  std::vector<RaycastHit> m_Hits;
};

// Lists each touched collider once, however many contact points Bullet reports for it.
class OverlapQuery : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapQuery(const QueryFilter& filter, const btCollisionObject& probe) : m_Filter(filter), m_Probe(probe) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return m_Filter.Accepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                           const btCollisionObjectWrapper* wrapper1, int, int index1) override {
    // A positive distance is a gap: Bullet can report points that are near but not touching.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the two objects in either order, so the probe is recognised by its address,
    // and the part index is taken from the opposite side.
    const bool probeFirst = wrapper0->getCollisionObject() == &m_Probe;
    const btCollisionObject* other = (probeFirst ? wrapper1 : wrapper0)->getCollisionObject();
    Collider* collider = PhysicsWorld::ColliderOf(other, probeFirst ? index1 : index0);
    if (m_Filter.Accepts(collider) && std::find(m_Found.begin(), m_Found.end(), collider) == m_Found.end())
      m_Found.push_back(collider);
    return 0;
  }

  std::vector<Collider*>& Found() { return m_Found; }

 private:
  const QueryFilter& m_Filter;
  const btCollisionObject& m_Probe;
  std::vector<Collider*> m_Found;
};

// Turns a direction of any length into segment end points. Written as !(maxDistance > 0), the test
// refuses NaN as well as zero and negative distances; an infinite distance is cut to kLongestRay.
// From the origin, direction (0, 0, 2) with distance 5 ends at (0, 0, 5).
bool RayEnds(Vec3 origin, Vec3 direction, float maxDistance, btVector3& from, btVector3& to) {
  const Vec3 unit = direction.Normalized();
  if (unit.SqrLength() == 0 || !(maxDistance > 0)) return false;
  from = ToBullet(origin);
  to = ToBullet(origin + unit * std::min(maxDistance, kLongestRay));
  return true;
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::ClosestHit(Vec3 origin, Vec3 direction, float maxDistance,
                                                   std::uint32_t layerMask, TriggerQuery triggers,
                                                   const RigidBody* ignore) {
  btVector3 from, to;
  if (!RayEnds(origin, direction, maxDistance, from, to)) return std::nullopt;
  const QueryFilter filter{layerMask, triggers, ignore};
  RayQuery query(filter, from, to, false);
  m_Impl->Simulation.rayTest(from, to, query);
  if (query.Hits().empty()) return std::nullopt;
  return query.Hits().back();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, TriggerQuery triggers) {
  Sync();
  return ClosestHit(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, TriggerQuery triggers) {
  Sync();
  btVector3 from, to;
  if (!RayEnds(origin, direction, maxDistance, from, to)) return {};
  const QueryFilter filter{layerMask, triggers, nullptr};
  RayQuery query(filter, from, to, true);
  m_Impl->Simulation.rayTest(from, to, query);
  std::vector<RaycastHit> hits = std::move(query.Hits());
  // Hits arrive in the order Bullet visits the shapes, not by distance. The list is not reduced to
  // one entry per body, so a body with several parts in the ray's way can appear more than once.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::RaycastIgnoringTriggers(Vec3 from, Vec3 to, const RigidBody* ignore,
                                                                std::uint32_t layerMask) {
  Sync();  // nothing while the simulation steps (a vehicle's wheels cast from inside the step)
  return ClosestHit(from, to - from, Distance(from, to), layerMask, TriggerQuery::Ignore, ignore);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask,
                                                   TriggerQuery triggers) {
  Sync();
  // Refuses negative and NaN radii; zero is allowed and tests a point.
  if (!(radius >= 0)) return {};
  btSphereShape sphere(radius);
  // The probe is never added to the world, so it and its shape can live on the stack for the
  // length of the call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
  const QueryFilter filter{layerMask, triggers, nullptr};
  OverlapQuery query(filter, probe);
  m_Impl->Simulation.contactTest(&probe, query);
  return std::move(query.Found());
}

}  // namespace crash
