/*
 * Turns the stick ball's position into forces on the bike's body and lean tweens on the model,
 * once per frame. Update resolves the ball and the body, applies throttle, lean and sideways push,
 * and last passes the stick's vertical side to LeanInTheAir, which judges landings. A bad landing
 * goes out as EventBulletAttack, and the subscription made in OnEnable brings that event back to
 * OnAttack, whose isDead flag ends the pushes.
 */
#include "vehicles/MotorBike.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/SoundExtension.h"
#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/kits/PitchKeeper.h"
#include "platform/kits/Tween.h"
#include "platform/physics/RigidBody.h"

namespace crash {
namespace {
constexpr const char* kGameFormObject = "GameForm(Clone)";
constexpr const char* kBallObject = "MotorControlBall";
constexpr const char* kPlayerTag = "Player";

/// The object tagged "Player" in this vehicle's own tree, else anywhere.
SceneObject* FindPlayer(SceneObject& self) {
  // The climb starts at the object itself, so a bike finds the body it hangs below before any
  // other object with the same tag.
  for (SceneObject* o = &self; o; o = o->Parent())
    if (o->CompareTag(kPlayerTag)) return o;
  return self.GetWorld().FindWithTag(kPlayerTag);
}
}  // namespace

// Only the id is kept and it is looked up on each call, so Update can notice that the ball has
// gone with its form; id 0 means none was found.
SceneObject* MotorBike::ControlBall() const { return m_ControlBall ? GetWorld().FindObject(m_ControlBall) : nullptr; }
void MotorBike::SetControlBall(SceneObject* ball) { m_ControlBall = ball ? ball->Id() : 0; }
SceneObject* MotorBike::SportBike() const { return m_SportBike ? GetWorld().FindObject(m_SportBike) : nullptr; }

void MotorBike::OnEnable() {
  isDead = false;
  m_Steering.Reset();
  m_HeldAtTakeOff = 0;
  m_InTheAir = false;
  if (!GameEntry::IsReady()) return;
  m_Subscriptions.Add(GameEntry::Event(), EventBulletAttack::EventId(), EventHandler(this, &MotorBike::OnAttack));
}

void MotorBike::OnDisable() {
  m_Subscriptions.Clear();
}

void MotorBike::OnAttack(EventSender, const GameEventArgs&) { isDead = true; }

void MotorBike::Start() {
  SceneObject* player = FindPlayer(Object());
  m_SportBike = player ? player->Id() : 0;
}

void MotorBike::FindControlBall() {
  SceneObject* form = GetWorld().Find(kGameFormObject);
  SetControlBall(form ? form->FindDescendant(kBallObject) : nullptr);
}

void MotorBike::Update() {
  SceneObject* ball = ControlBall();
  if (!ball) {
    // A ball found here is first read on the next frame.
    FindControlBall();
    return;
  }
  const Vec3 b = ball->GetNode().LocalPosition();
  const Quat q = GetNode().Rotation();
  SceneObject* bike = SportBike();
  RigidBody* body = bike ? bike->GetComponent<RigidBody>() : nullptr;
  // Degrees for one frame: with Speed 20 and a fixed step of 0.02 s, 20 * 36 * 0.02 = 14.4.
  const float spin = Speed * 36 * Time::kFixedDeltaTime;
  if (b.x > -kBallThreshold && b.x < kBallThreshold) {
    LeanTo({0, q.z, 0});
    SetFire(false);
  }
  // Must come after the middle test: a ball held straight up has just had the flame put out there,
  // and this lights it again in the same frame.
  if (b.y > kBallThreshold && !isDead) {
    if (body) body->AddForce(bike->GetNode().Forward() * kPush);
    SoundExtension::PlaySound(GameEntry::Sound(), kBoostSoundId, nullptr, nullptr);
    SetFire(true);
    SpinWheels(spin);
  }
  if (b.y < -kBallThreshold && !isDead) {
    if (body) body->AddForce(bike->GetNode().Forward() * -kPush);
    SpinWheels(-spin);
  }
  if (b.x > kBallThreshold && !isDead) {
    LeanTo({q.x, q.z, -kLeanDegrees});
    SetFire(true);
  }
  if (b.x < -kBallThreshold && !isDead) {
    LeanTo({q.x, q.z, kLeanDegrees});
    SetFire(true);
  }
  // Runs with the stick centred too, since side 0 is what makes the steering take back a slide
  // that is still going on.
  if (body && !isDead) PushSideways(*body, b.x > kBallThreshold ? 1.0f : b.x < -kBallThreshold ? -1.0f : 0.0f);
  // A hit rider counts as a centred stick, but the call is still made so that the keeper's lean is
  // set back to 0.
  if (PitchKeeper* keeper = bike ? bike->GetComponent<PitchKeeper>() : nullptr)
    LeanInTheAir(*keeper, isDead || std::fabs(b.y) <= kBallThreshold ? 0.0f : b.y > 0 ? 1.0f : -1.0f);
}

// On the ground m_HeldAtTakeOff follows the stick. Take off with the throttle held and both are 1,
// so the lean is 0; let go and 0 differs from 1, which stores kNoSide. No stick side equals that
// 2, so a new press up leans the bike until it is on the ground again.
void MotorBike::LeanInTheAir(PitchKeeper& keeper, float stickUp) {
  const bool airborne = keeper.Airborne();
  if (airborne && !m_InTheAir && !isDead) Log::Info("MotorBike: in the air");
  m_InTheAir = airborne;
  // The throttle held through the take-off is no lean: only a press made in the air counts.
  if (!airborne) m_HeldAtTakeOff = stickUp;
  else if (stickUp != m_HeldAtTakeOff) m_HeldAtTakeOff = kNoSide;
  keeper.Lean(airborne && stickUp != m_HeldAtTakeOff ? stickUp : 0.0f);
  const std::optional<float> landing = keeper.TakeLanding();
  if (!landing || isDead) return;
  const std::string degrees = std::to_string(std::lround(*landing)) + " degrees off the ground";
  // The limit itself still passes: 35 or -35 degrees is a good landing, while 35.4 is a crash even
  // though the log rounds it to 35.
  if (std::fabs(*landing) <= kBadLandingDegrees) return Log::Info("MotorBike: landed " + degrees);
  Log::Info("MotorBike: a bad landing, " + degrees);
  GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventBulletAttack>());
}

void MotorBike::PushSideways(RigidBody& body, float stickSide) {
  const Node& node = body.GetNode();
  const Vec3 velocity = body.Velocity();
  const float accel = m_Steering.Step(stickSide, Dot(velocity, node.Forward()), Dot(velocity, node.Right()),
                                      GetWorld().GetTime().DeltaTime());
  // The steering answers in metres per second squared; multiplying by the mass gives the newtons
  // AddForce takes, so the response does not depend on the body's weight.
  body.AddForce(node.Right() * (accel * body.Mass()));
}

void MotorBike::LeanTo(Vec3 eulerDegrees) { Tween::LocalRotation(GetNode(), eulerDegrees, kLeanSeconds); }

void MotorBike::SpinWheels(float degrees) {
  for (SceneObject* wheel : {FrontWheel, BackWheel})
    if (wheel) wheel->GetNode().Rotate({degrees, 0, 0});
}

void MotorBike::SetFire(bool lit) {
  if (Fire) Fire->SetActive(lit);
}

}  // namespace crash
