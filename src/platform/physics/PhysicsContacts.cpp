/*
 * Turns Bullet's contact manifolds into lasting records, one for each pair of colliders, and tells
 * both sides what changed. CollectPairs stamps every pair it finds with the current step;
 * DeliverPairs then compares stamps, so a record with an old stamp has stopped touching.
 * Collecting must therefore come before delivering in the same step. Callbacks may destroy
 * colliders midway, so records are only marked dead during delivery, and CompactPairs removes them
 * afterwards and rebuilds the index.
 */
#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

// The contact pass of PhysicsWorld: which collider pairs touch after a step, and the enter /
// stay / exit reports to the components on both sides.

namespace crash {

namespace {
// Solid contacts within this gap (metres) count as touching, so resting contacts that hover a
// hair above the surface do not flicker between exit and enter.
constexpr float kContactSlop = 0.005f;

// The caller must put the lower serial first, or one pair would get two keys. Serials 3 and 7 give
// 3 * 2^32 + 7 = 12884901895.
std::uint64_t PairKey(std::uint32_t low, std::uint32_t high) { return (static_cast<std::uint64_t>(low) << 32) | high; }

enum class Report { Enter, Stay, Exit };

// The null case is real: ForgetPairs clears both pointers of a record that DeliverPairs may still
// be working on.
bool Gone(const Collider* c) { return !c || c->IsDestroyed() || c->Object().IsDestroyRequested(); }

/// Calls `fn` for every component that hears about `collider`'s contacts: those of its object and,
/// when different, of the object carrying its rigid body.
template <class Fn> void ForEachReceiver(Collider& collider, RigidBody* body, Fn&& fn) {
  SceneObject* objects[2] = {&collider.Object(), body ? &body->Object() : nullptr};
  // A collider on the same object as its body would otherwise have its components called twice.
  if (objects[1] == objects[0]) objects[1] = nullptr;
  for (SceneObject* object : objects) {
    if (!object) continue;
    // Index loop: a callback may add components to the object.
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
      Component& c = *object->Components()[i];
      if (c.IsStarted() && c.IsActiveAndEnabled()) fn(c);
    }
  }
}

void ReportTrigger(Report report, Collider& own, RigidBody* ownBody, Collider& other) {
  ForEachReceiver(own, ownBody, [&](Component& c) {
    switch (report) {
      case Report::Enter: c.OnTriggerEnter(other); break;
      case Report::Stay: c.OnTriggerStay(other); break;
      case Report::Exit: c.OnTriggerExit(other); break;
    }
  });
}

void ReportCollision(Report report, Collider& own, RigidBody* ownBody, const Collision& collision) {
  ForEachReceiver(own, ownBody, [&](Component& c) {
    switch (report) {
      case Report::Enter: c.OnCollisionEnter(collision); break;
      case Report::Stay: c.OnCollisionStay(collision); break;
      case Report::Exit: c.OnCollisionExit(collision); break;
    }
  });
}
}  // namespace

// Finds or creates the record of a pair; `a` must have the lower serial. The reference may go
// stale when a later call adds a record, so CollectPairs holds only one at a time.
PairRecord& PhysicsWorld::TouchPair(Collider& a, Collider& b, bool trigger) {
  Impl& impl = *m_Impl;
  auto [it, added] = impl.PairIndex.try_emplace(PairKey(a.m_Serial, b.m_Serial), impl.Pairs.size());
  if (added) {
    impl.Pairs.emplace_back();
    impl.Pairs.back().A = &a;
    impl.Pairs.back().B = &b;
    impl.Pairs.back().Trigger = trigger;
  }
  PairRecord& record = impl.Pairs[it->second];
  // Only the first touch in a step clears the old contacts. Further manifolds of the same pair in
  // that step add to what is there.
  if (record.Stamp != impl.Step) {
    record.Stamp = impl.Step;
    record.Contacts.clear();
    record.ImpulseOnA = {};
  }
  return record;
}

void PhysicsWorld::CollectPairs() {
  Impl& impl = *m_Impl;
  const int manifolds = impl.Dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *impl.Dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold.getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* object0 = manifold.getBody0();
    const btCollisionObject* object1 = manifold.getBody1();
    if (KindOf(*object0) == ObjectKind::None || KindOf(*object1) == ObjectKind::None) continue;
    const bool trigger = (FlagsOf(*object0) | FlagsOf(*object1)) & ObjectFlags::Trigger;
    const float slop = trigger ? 0.0f : kContactSlop;
    // Only a compound's points can belong to different collider pairs; elsewhere resolve once.
    const bool perPoint = object0->getCollisionShape()->isCompound() || object1->getCollisionShape()->isCompound();
    Collider* last0 = nullptr;
    Collider* last1 = nullptr;
    PairRecord* record = nullptr;
    bool lowFirst = true;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      // A solid pair 0.004 apart still counts as touching and one 0.006 apart does not; a trigger
      // pair needs a gap of 0 or less.
      if (point.getDistance() > slop) continue;
      Collider* c0 = ColliderOf(object0, perPoint ? point.m_index0 : -1);
      Collider* c1 = ColliderOf(object1, perPoint ? point.m_index1 : -1);
      // Neighbouring points often share a pair, so the lookup is repeated only when the pair
      // changes. A rejected pair leaves the record null, and its remaining points are then skipped
      // below.
      if (c0 != last0 || c1 != last1) {
        last0 = c0;
        last1 = c1;
        record = nullptr;
        if (!c0 || !c1 || c0 == c1 || Gone(c0) || Gone(c1)) continue;
        // The lower serial becomes side A whichever order the engine chose. With serials 9 and 4
        // for objects 0 and 1, A is object 1's collider, so a normal of (0, 1, 0) is turned to (0,
        // -1, 0) to point towards A.
        lowFirst = c0->m_Serial < c1->m_Serial;
        record = lowFirst ? &TouchPair(*c0, *c1, trigger) : &TouchPair(*c1, *c0, trigger);
      }
      // For a trigger the stamped record is enough; contact points and impulses are not gathered.
      if (!record || trigger) continue;
      // The engine's normal points from its object 1 towards object 0.
      const Vec3 normal = ToVec3(point.m_normalWorldOnB) * (lowFirst ? 1.0f : -1.0f);
      const Vec3 middle = (ToVec3(point.getPositionWorldOnA()) + ToVec3(point.getPositionWorldOnB())) * 0.5f;
      record->Contacts.push_back({middle, normal, point.getDistance()});
      record->ImpulseOnA += normal * point.getAppliedImpulse();
    }
  }
}

// Works out each record's report from its stamp and whether it was announced before. A pair first
// touching in step 10 gets an enter, a touch in step 11 gives a stay, and in step 12 the stamp
// still reads 11, so it gets an exit and is dropped. A pair with a destroyed side is dropped
// without a report.
void PhysicsWorld::DeliverPairs() {
  Impl& impl = *m_Impl;
  auto preStepVelocity = [](const RigidBody* body) { return body ? body->m_PreStepVelocity : Vec3{}; };
  // While this is set, ForgetPairs only marks records; compacting here would shift the list under
  // the loop and its references.
  impl.Delivering = true;
  // Callbacks cannot add pairs (only CollectPairs does), so the records stay where they are.
  const std::size_t count = impl.Pairs.size();
  for (std::size_t i = 0; i < count; ++i) {
    PairRecord& record = impl.Pairs[i];
    if (record.Dead) continue;
    if (Gone(record.A) || Gone(record.B)) {
      record.Dead = true;
      continue;
    }
    Report report;
    if (record.Stamp != impl.Step) {
      record.Dead = true;
      if (!record.Announced) continue;
      report = Report::Exit;
    } else if (!record.A->m_Registered || !record.B->m_Registered) {
      // Switched off by an earlier callback of this pass: no news now; an exit follows if owed.
      if (!record.Announced) record.Dead = true;
      continue;
    } else {
      report = record.Announced ? Report::Stay : Report::Enter;
      record.Announced = true;
    }

    Collider& a = *record.A;
    Collider& b = *record.B;
    RigidBody* bodyA = a.m_Body;
    RigidBody* bodyB = b.m_Body;
    if (record.Trigger) {
      ReportTrigger(report, a, bodyA, b);
      // Side A's callbacks may have destroyed either collider. The test reads the record, which
      // ForgetPairs clears, before `a` and `b` are used again.
      if (Gone(record.A) || Gone(record.B)) continue;
      ReportTrigger(report, b, bodyB, a);
      continue;
    }
    // One object is refilled for each pair, which is why a callback must copy what it wants to
    // keep.
    Collision& collision = impl.Scratch;
    collision.Own = &a;
    collision.Other = &b;
    collision.OtherBody = bodyB;
    collision.Contacts.clear();
    // On exit the record still holds data from the last step that touched, so contacts are left
    // empty and the impulse is zero.
    if (report != Report::Exit) collision.Contacts = record.Contacts;
    collision.RelativeVelocity = preStepVelocity(bodyA) - preStepVelocity(bodyB);
    collision.Impulse = report == Report::Exit ? Vec3{} : record.ImpulseOnA;
    ReportCollision(report, a, bodyA, collision);
    if (Gone(record.A) || Gone(record.B)) continue;
    collision.Own = &b;
    collision.Other = &a;
    collision.OtherBody = bodyA;
    // Side B sees everything reversed: normal (0, 1, 0), velocity (0, -3, 0) and impulse (0, 5, 0)
    // become (0, -1, 0), (0, 3, 0) and (0, -5, 0).
    for (ContactPoint& contact : collision.Contacts) contact.Normal = -contact.Normal;
    collision.RelativeVelocity = -collision.RelativeVelocity;
    collision.Impulse = -collision.Impulse;
    ReportCollision(report, b, bodyB, collision);
  }
  impl.Delivering = false;
  CompactPairs();
}

void PhysicsWorld::CompactPairs() {
  Impl& impl = *m_Impl;
  const std::size_t before = impl.Pairs.size();
  std::erase_if(impl.Pairs, [](const PairRecord& r) { return r.Dead; });
  if (impl.Pairs.size() == before) return;
  // Erasing moves later records forward, so the stored positions are rebuilt. Reading the serials
  // through A and B works because records with cleared pointers were dead and have just been
  // removed.
  impl.PairIndex.clear();
  for (std::size_t i = 0; i < impl.Pairs.size(); ++i)
    impl.PairIndex.emplace(PairKey(impl.Pairs[i].A->m_Serial, impl.Pairs[i].B->m_Serial), i);
}

// Drops a collider's pairs without an exit report. Both pointers are cleared, since the collider
// may be about to go and must not be reached through a record again.
void PhysicsWorld::ForgetPairs(const Collider& collider) {
  Impl& impl = *m_Impl;
  bool any = false;
  for (PairRecord& r : impl.Pairs) {
    if (r.A != &collider && r.B != &collider) continue;
    r.Dead = true;
    r.A = r.B = nullptr;
    any = true;
  }
  if (any && !impl.Delivering) CompactPairs();
}

}  // namespace crash
