/*
 * Applies an explosion's physics to a collider and shows its fire, as free functions that keep no
 * state between calls. Release looks for a body on the collider's own object alone, while Blow
 * searches upward through the ancestors, so for one collider the two can act on different bodies.
 * Bullet calls Release before Blow because a kinematic body does not respond to forces.
 */
#include "levels/Blast.h"

#include "data/Tool.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RigidBodyConstraints.h"
#include "platform/render/ParticleEmitter.h"

namespace crash::Blast {

namespace {
constexpr const char* kExplosionTemplate = "Levels/Explosion.tmpl";
// Seconds of game time the effect is kept: longer than its longest-lived particle.
constexpr float kExplosionSeconds = 3;
}  // namespace

RigidBody* BodyAbove(const Collider& collider) { return Tool::FindComponentFromParent<RigidBody>(collider.GetNode()); }

void Release(const Collider& collider, bool releaseConstraints) {
  auto* body = collider.Object().GetComponent<RigidBody>();
  if (!body) return;
  body->SetUseGravity(true);
  body->SetIsKinematic(false);
  if (releaseConstraints) body->SetConstraints(RigidBodyConstraints::None);
}

bool Blow(const Collider& collider, float power, Vec3 centre, float radius) {
  RigidBody* body = BodyAbove(collider);
  if (!body) return false;
  // ForceMode::Force acts over one fixed step, so the impulse is force times step: 1000000 N over
  // a 0.02 s step would give 20000 N s before any falloff with distance.
  body->AddExplosionForce(power, centre, radius, 0, ForceMode::Force);
  Log::Info("Bullet爆炸");
  return true;
}

void ShowExplosion(World& world, Vec3 at) {
  FrameworkRoot* framework = FrameworkRoot::Current();
  if (!framework) return;
  SceneFileResult effect = framework->Loader().InstantiateTemplate(kExplosionTemplate, world);
  if (!effect || effect.Roots.empty()) return;  // the loader has logged why
  SceneObject& fire = *effect.Roots.front();
  fire.GetNode().SetPosition(at);
  ParticleEmitter::PlayEffect(fire);  // it woke, and burst, where the template stands
  world.Destroy(fire, kExplosionSeconds);
}

}  // namespace crash::Blast
