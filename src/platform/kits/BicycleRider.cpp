/*
 * Drives the rider's Animator from the state of the bicycle it sits on. Start finds that bicycle
 * among the parents and keeps its id, which Update and ThrowOff resolve afresh through Bike().
 */
#include "platform/kits/BicycleRider.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/engine/World.h"
#include "platform/kits/BicycleBody.h"
#include "platform/kits/BicycleControlHub.h"
#include "platform/kits/RiderRagdoll.h"

namespace crash {
namespace {
// How fast "Speed" eases between riding and resting, per second of game time.
constexpr float kSpeedEase = 4;
}  // namespace

Animator* BicycleRider::GetAnimator() const { return GetComponent<Animator>(); }

BicycleBody* BicycleRider::Bike() const {
  SceneObject* bike = m_Bike ? GetWorld().FindObject(m_Bike) : nullptr;
  return bike ? bike->GetComponent<BicycleBody>() : nullptr;
}

// Needs the rider still parented under the bicycle; the stored id goes on working after ThrowOff
// moves the rider out.
void BicycleRider::Start() {
  if (BicycleBody* bike = Object().GetComponentInParent<BicycleBody>()) m_Bike = bike->Object().Id();
}

void BicycleRider::PlayStunt(std::string_view stunt) {
  Animator* animator = GetAnimator();
  if (!animator) return;
  // The first entry with a matching name wins.
  for (const RiderStunt& known : m_Stunts)
    if (known.Name == stunt) return animator->SetTrigger(known.Trigger);
}

void BicycleRider::ThrowOff(Vec3 velocity, Vec3 spin) {
  // The rider becomes a sibling of the bicycle, so it no longer moves with it.
  if (SceneObject* bike = Bike() ? &Bike()->Object() : nullptr) Object().SetParent(bike->Parent(), true);
  if (auto* ragdoll = GetComponent<RiderRagdoll>()) ragdoll->Limp(velocity, spin);
}

void BicycleRider::Update() {
  Animator* animator = GetAnimator();
  BicycleBody* bike = Bike();
  if (!animator || !animator->IsActiveAndEnabled() || !bike || !bike->HasRider()) return;
  const BicycleControlHub* hub = bike->Controls();
  const float shift = hub ? hub->HorizontalMassShift : 0.0f;
  // With a lean of 20, a MaxLean of 40 and a shift of 0.3 this gives 0.8. The floor of 1 keeps a
  // zero MaxLean from dividing by zero.
  animator->SetFloat("Lean", Clamp(bike->LeanAngle() / std::max(1.0f, bike->MaxLean) + shift, -1.0f, 1.0f));
  const bool riding = std::fabs(bike->Speed()) > kStandingSpeed || (hub && hub->Vertical > 0);
  const float target = riding ? 1.0f : 0.0f;
  const float step = kSpeedEase * GetWorld().GetTime().DeltaTime();
  // Moves by at most one step without overshooting: a 0.05 s frame allows 0.2, so a full change
  // takes 0.25 s.
  m_Speed += Clamp(target - m_Speed, -step, step);
  animator->SetFloat("Speed", m_Speed);
}

}  // namespace crash
