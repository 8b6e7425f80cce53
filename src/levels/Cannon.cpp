/*
 * Aims and fires from the trigger's stay callback: each call for a rider part turns the barrel and
 * muzzle, takes one fixed step off the timer and shoots once it reaches zero.
 */
#include "levels/Cannon.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace crash {

void Cannon::OnTriggerStay(Collider& other) {
  if (!other.Object().CompareTag("Person")) return;
  const Vec3 target = other.GetNode().Position();
  if (PaoTong) PaoTong->GetNode().LookAt(target);
  // The muzzle aims one metre above the part that the barrel looks at, so the two directions
  // differ slightly.
  if (Fire) Fire->GetNode().LookAt(target + Vec3::Up());
  timer -= GetWorld().GetTime().FixedDeltaTime();
  if (timer > 0) return;
  Shoot();
}

void Cannon::Shoot() {
  // Reloading before the checks below means a cannon that cannot fire warns once per reload, not
  // on every step.
  timer = kReloadSeconds;
  FrameworkRoot* framework = FrameworkRoot::Current();
  if (!Fire || !framework) {
    Log::Warning("Cannon \"" + Object().Path() + "\": cannot fire without " +
                 (Fire ? "a running framework to load \"" + Bullet + "\"" : std::string("a muzzle (Fire)")));
    return;
  }
  SceneFileResult ball = framework->Loader().InstantiateTemplate(Bullet, GetWorld());
  if (!ball || ball.Roots.empty()) return;  // the loader has logged why
  SceneObject& shot = *ball.Roots.front();
  const Node& muzzle = Fire->GetNode();
  shot.GetNode().SetPositionAndRotation(muzzle.Position(), muzzle.Rotation());
  if (auto* body = shot.GetComponent<RigidBody>()) body->SetVelocity(muzzle.TransformDirection({0, 0, Speed}));
  // At the default 100 m/s, two seconds let a ball travel about 200 m if nothing slows it.
  GetWorld().Destroy(shot, kBallLifetimeSeconds);
}

}  // namespace crash
