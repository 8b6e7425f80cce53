#pragma once
// What a blast does to whatever it touches, shared by the hazards that explode (mines and cannon
// balls): the body the blast catches, the switches that let a held body fly, and the fire a
// player sees.

#include "platform/engine/Math.h"

namespace crash {

class Collider;
class RigidBody;
class World;

namespace Blast {

/// The nearest rigid body upward from the collider: on its own object first, then on each
/// ancestor; null when none has one.
RigidBody* BodyAbove(const Collider& collider);

/// Lets the rigid body on the collider's own object (when it has one) fall and fly: gravity on,
/// kinematic mode off, and, with `releaseConstraints`, every freeze flag cleared.
void Release(const Collider& collider, bool releaseConstraints);

/// Applies an explosion of `power` newtons at `centre` with `radius` metres to the nearest
/// rigid body upward from the collider (continuous force, no upward lift) and logs "Bullet爆炸".
/// False, and nothing logged, when there is no body.
bool Blow(const Collider& collider, float power, Vec3 centre, float radius);

/// The explosion effect (the template "Levels/Explosion.tmpl") played at `at` as an object of its
/// own, removed once it has burnt out; for hazards that are gone before the effect is.
void ShowExplosion(World& world, Vec3 at);

}  // namespace Blast

}  // namespace crash
