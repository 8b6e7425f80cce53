#include "vehicles/MotorBike.h"

#include <utility>

#include "data/SoundExtension.h"
#include "flow/EventBulletAttack.h"
#include "flow/GameEntry.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"
#include "platform/kits/Tween.h"
#include "platform/physics/RigidBody.h"

namespace crash {
namespace {
constexpr const char* kGameFormObject = "GameForm(Clone)";
constexpr const char* kBallObject = "MotorControlBall";
constexpr const char* kPlayerTag = "Player";

/// The object tagged "Player" in this vehicle's own tree, else anywhere.
SceneObject* FindPlayer(SceneObject& self) {
  for (SceneObject* o = &self; o; o = o->Parent())
    if (o->CompareTag(kPlayerTag)) return o;
  return self.GetWorld().FindWithTag(kPlayerTag);
}
}  // namespace

SceneObject* MotorBike::ControlBall() const { return m_ControlBall ? GetWorld().FindObject(m_ControlBall) : nullptr; }
void MotorBike::SetControlBall(SceneObject* ball) { m_ControlBall = ball ? ball->Id() : 0; }
SceneObject* MotorBike::SportBike() const { return m_SportBike ? GetWorld().FindObject(m_SportBike) : nullptr; }

void MotorBike::OnEnable() {
  isDead = false;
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
    FindControlBall();
    return;
  }
  const Vec3 b = ball->GetNode().LocalPosition();
  const Quat q = GetNode().Rotation();
  SceneObject* bike = SportBike();
  RigidBody* body = bike ? bike->GetComponent<RigidBody>() : nullptr;
  const float spin = Speed * 36 * Time::kFixedDeltaTime;
  if (b.x > -kBallThreshold && b.x < kBallThreshold) {
    LeanTo({0, q.z, 0});
    SetFire(false);
  }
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
    if (body) body->AddForce(bike->GetNode().Right() * kPush);
    LeanTo({q.x, q.z, -kLeanDegrees});
    SetFire(true);
  }
  if (b.x < -kBallThreshold && !isDead) {
    if (body) body->AddForce(bike->GetNode().Right() * -kPush);
    LeanTo({q.x, q.z, kLeanDegrees});
    SetFire(true);
  }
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
