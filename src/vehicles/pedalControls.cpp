/*
 * Animates the pedalling in the physics step and starts the stunts from the frame update. Start
 * looks up the controls, the rider component and the starting animation state that the other
 * methods rely on; until it has run, nothing pedals. FixedUpdate hands each pedalling step to
 * Pedal, while Update starts routines that push the bicycle's rigid body in timed pulses. Both
 * sides write the centre-of-mass marker: Pedal its x, the back flip and the half turn its y.
 */
#include "vehicles/pedalControls.h"

#include <cmath>
#include <utility>

#include "flow/EventBulletAttack.h"
#include "flow/EventGameOver.h"
#include "flow/EventOpenResult.h"
#include "flow/GameEntry.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/kits/BicycleBody.h"
#include "platform/kits/BicycleRider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/BikeStunts.h"
#include "vehicles/controlHub.h"

namespace crash {
namespace {

constexpr const char* kRideState = "Ride a Bike";
// The rider sways with the marker only while it is this close to the middle (metres), by this
// many degrees per metre.
constexpr float kSwayLimit = 0.1f;
constexpr float kSwayDegreesPerMetre = 200;

}  // namespace

void pedalControls::OnEnable() {
  isAttack = false;
  stuntIsOn = false;
  inStunt = false;
  // The flags above are reset even when the game's services are not ready; only the subscriptions
  // need them.
  if (!GameEntry::IsReady()) return;
  EventBus& bus = GameEntry::Event();
  m_Subscriptions.Add(bus, EventOpenResult::EventId(), EventHandler(this, &pedalControls::StopRide));
  m_Subscriptions.Add(bus, EventGameOver::EventId(), EventHandler(this, &pedalControls::StopRide));
  m_Subscriptions.Add(bus, EventBulletAttack::EventId(), EventHandler(this, &pedalControls::OnAttack));
}

void pedalControls::OnDisable() {
  m_Subscriptions.Clear();
}

void pedalControls::StopRide(EventSender, const GameEventArgs&) {}
void pedalControls::OnAttack(EventSender, const GameEventArgs&) { isAttack = true; }

void pedalControls::Start() {
  // A snapshot, not a live view: SetPedallingSpeed keeps testing this state, so a later change of
  // animation state goes unnoticed.
  if (animator) animatorInfo = animator->GetCurrentStateInfo(0);
  World& world = GetWorld();
  ctrlHub = world.Find("gameScenario");
  outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
  isSound = true;
  SceneObject* player = world.FindWithTag("Player");
  linkToBike = player ? player->GetComponent<BicycleBody>() : nullptr;
  if (veloMan) linkToRider = veloMan->Owner().GetComponentInChildren<BicycleRider>(true);
  if (linkToRider) linkToRider->SetStunts(BikeStunts());
}

// ---- pedalling ----

void pedalControls::FixedUpdate() {
  if (outsideControls && outsideControls->Vertical > 0 && isSound) {
    SetPedallingSpeed(1);
    Pedal();
  } else {
    SetPedallingSpeed(0);
  }
  if (veloMan && RiderOnBike()) {
    Vec3 p = veloMan->LocalPosition();
    // Horizontal 0.5 gives x 0.05; without controls the rider goes to the middle.
    p.x = (outsideControls ? outsideControls->Horizontal : 0.0f) / 10;
    veloMan->SetLocalPosition(p);
  }
}

void pedalControls::SetPedallingSpeed(float speed) const {
  if (animator && animatorInfo.IsName(kRideState) && !isAttack) animator->Speed = speed;
}

void pedalControls::Pedal() {
  Node& crank = GetNode();
  crank.SetRotation(crank.Rotation() * Quat::Euler(kCrankStepDegrees, 0, 0));
  if (pedalRight) pedalRight->GetNode().SetRotation(pedalRight->GetNode().Rotation() * Quat::Euler(-kCrankStepDegrees, 0, 0));
  if (pedalLeft) pedalLeft->GetNode().SetRotation(pedalLeft->GetNode().Rotation() * Quat::Euler(kCrankStepDegrees, 0, 0));
  if (!CoM) return;
  const float x = CoM->LocalPosition().x;
  // This x is the one left by the previous step, since the marker is moved only further down; the
  // lean therefore trails the crank by one step.
  if (veloMan && RiderOnBike() && std::fabs(x) < kSwayLimit) {
    const Vec3 e = veloMan->LocalEulerAngles();
    veloMan->SetLocalEulerAngles({e.x, e.y, x * kSwayDegreesPerMetre});
  }
  Vec3 marker = CoM->LocalPosition();
  // The quaternion's x has a size from 0 to 1, so the marker stays between -0.02 and 0.02 and the
  // lean within 4 degrees either way. A quarter turn about X alone gives 0.707 / 25 - 0.02, about
  // 0.008, and so a lean of about 1.7 degrees.
  marker.x = std::fabs(crank.LocalRotation().x) / 25 - 0.02f;
  CoM->SetLocalPosition(marker);
}

// Callers test veloMan first, because it is dereferenced here. Without a stuntBike the rider
// counts as seated.
bool pedalControls::RiderOnBike() const {
  // After a hit or a crash the rider lies elsewhere; moving it then would drag it across the map.
  return !stuntBike || veloMan->Owner().IsDescendantOf(stuntBike->Owner());
}

// ---- stunts ----

void pedalControls::Update() {
  const Input& input = GetWorld().GetInput();
  if (input.GetKeyDown("Space")) StartRoutine(StuntBunnyHope());
  if (input.GetKeyDown("N")) StartRoutine(StuntBackFlip360());
  if (input.GetKeyDown("M")) StartRoutine(StuntTurnLeft180());
  if (input.GetKeyDown("B")) StartRoutine(StuntBunnyShiftRight());
  if (input.GetKeyDown("Slash")) StartRoutine(StuntHoldForOneSecond());
  if (input.GetKeyDown("2")) StuntManual();
}

RigidBody* pedalControls::BikeBody() const { return stuntBike ? stuntBike->Owner().GetComponent<RigidBody>() : nullptr; }

void pedalControls::PlayStunt(const char* stunt) const {
  if (linkToRider) linkToRider->PlayStunt(stunt);
}

// Pedalling turns the crank about this same axis, so the direction follows how the bicycle lies
// and not where the pedals stand.
Vec3 pedalControls::CrankRight() const { return GetNode().Right(); }

// Lift at once, a pitch one way after 0.1 s and the opposite pitch at 0.3 s. The body is looked up
// again for each pulse, and a pulse that finds none is skipped. stuntIsOn is not touched.
Routine pedalControls::StuntBunnyHope() {
  PlayStunt("bannyhope");
  if (RigidBody* body = BikeBody()) body->AddForce(Vec3::Up() * 40000);
  co_await WaitSeconds{0.1f};
  if (RigidBody* body = BikeBody()) body->AddTorque(CrankRight() * -14000);
  co_await WaitSeconds{0.2f};
  if (RigidBody* body = BikeBody()) body->AddTorque(CrankRight() * 20000);
}

Routine pedalControls::StuntBackFlip360() {
  PlayStunt("backflip360");
  stuntIsOn = inStunt = true;
  if (CoM) CoM->SetLocalPosition({CoM->LocalPosition().x, 0, CoM->LocalPosition().z});
  // Eleven pulses 0.1 s apart, then 0.7 s after the last one: the flags stay set for about 10 ×
  // 0.1 + 0.7 = 1.7 s, which covers the rest of the turn after the pushing ends.
  for (int pulse = 0; pulse < 11; ++pulse) {
    if (RigidBody* body = BikeBody()) body->AddTorque(CrankRight() * -2500000);
    co_await WaitSeconds{pulse < 10 ? 0.1f : 0.7f};
  }
  inStunt = stuntIsOn = false;
}

Routine pedalControls::StuntTurnLeft180() {
  PlayStunt("rightflip180");
  stuntIsOn = inStunt = true;
  if (CoM) CoM->SetLocalPosition({CoM->LocalPosition().x, 0, CoM->LocalPosition().z});
  // Same pattern with six pulses, about the body's own up axis: 5 × 0.1 + 0.7 = 1.2 s.
  for (int pulse = 0; pulse < 6; ++pulse) {
    if (RigidBody* body = BikeBody()) body->AddRelativeTorque(Vec3::Up() * 10000);
    co_await WaitSeconds{pulse < 5 ? 0.1f : 0.7f};
  }
  inStunt = stuntIsOn = false;
}

// Pulses at 0, 0.1, 0.2, 0.3 and 0.5 s: lift, pitch, yaw, the push to the side, and a yaw back.
// All but the lift act along the body's own axes, so the hop goes to the bicycle's right whichever
// way it faces.
Routine pedalControls::StuntBunnyShiftRight() {
  PlayStunt("bannyhope");
  if (RigidBody* body = BikeBody()) body->AddForce(Vec3::Up() * 45000);
  co_await WaitSeconds{0.1f};
  if (RigidBody* body = BikeBody()) body->AddRelativeTorque(Vec3::Right() * -4000);
  co_await WaitSeconds{0.1f};
  if (RigidBody* body = BikeBody()) body->AddRelativeTorque(Vec3::Up() * 1000);
  co_await WaitSeconds{0.1f};
  if (RigidBody* body = BikeBody()) body->AddRelativeForce(Vec3::Right() * 24000);
  co_await WaitSeconds{0.2f};
  if (RigidBody* body = BikeBody()) body->AddRelativeTorque(Vec3::Up() * -3000);
}

Routine pedalControls::StuntHoldForOneSecond() {
  stuntIsOn = true;
  co_await WaitSeconds{0.5f};
  // If a back flip or half turn is under way when the half second ends, stuntIsOn is left for that
  // routine to clear; otherwise the hold would end its protection early.
  if (!inStunt) stuntIsOn = false;
}

void pedalControls::StuntManual() { PlayStunt("manual"); }

}  // namespace crash
