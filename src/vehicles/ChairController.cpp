/*
 * Switches the chair's body between ground and flight physics and tracks which state it is in.
 * Take-off changes the body at once but IsFly only when the climb tween completes; landing changes
 * the body first and leaves IsFly for the ground trigger to clear.
 */
#include "vehicles/ChairController.h"

#include <utility>

#include "flow/EventBulletAttack.h"
#include "flow/EventOnChairCountinue.h"
#include "flow/GameEntry.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/kits/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace crash {
namespace {
constexpr const char* kGroundTag = "Ground";

bool Within(float value, float limit) { return value > -limit && value < limit; }
}  // namespace

void ChairController::OnEnable() {
  IsFly = false;
  IsGround = false;
  IsSendFail = false;
  m_IsAttack = false;
  if (!GameEntry::IsReady()) return;
  m_Subscriptions.Add(GameEntry::Event(), EventBulletAttack::EventId(), EventHandler(this, &ChairController::Attacked));
}

void ChairController::OnDisable() {
  m_Subscriptions.Clear();
}

RigidBody* ChairController::Body() const { return Object().GetComponent<RigidBody>(); }

void ChairController::SetFire(bool lit) {
  if (FIre) FIre->SetActive(lit);
}

void ChairController::OnFlyButtonClick() {
  // The hit flag is cleared only by the next enabling, so the refusal lasts for the rest of the
  // ride.
  if (m_IsAttack) return;
  SetFire(true);
  if (RigidBody* body = Body()) {
    body->SetUseGravity(false);
    body->SetConstraints(kFlightConstraints);
  }
  Node& node = GetNode();
  Tween::LocalHeight(node, node.Position().y + kClimbHeight, kClimbSeconds).OnComplete([this] { ChangeIsFly(); });
}

void ChairController::OnFlyDownButtonClick() { Land(); }

void ChairController::Land() {
  if (RigidBody* body = Body()) {
    body->SetConstraints(kGroundConstraints);
    body->SetUseGravity(true);
  }
  SetFire(false);
}

void ChairController::OnTriggerStay(Collider& other) {
  IsGround = other.Object().CompareTag(kGroundTag);
  if (!IsGround || !IsFly) return;
  Land();
  // The trigger reports on every step of contact; clearing IsFly makes the landing and its event
  // happen once per flight.
  IsFly = false;
  GameEntry::Event().Fire(this, ReferencePool::Acquire<EventOnChairCountinue>());
}

void ChairController::Update() {
  const Quat q = GetNode().Rotation();
  // A component is the sine of half the angle: a pure 10 degree tilt gives 0.087 and passes, 30
  // degrees gives 0.259 and does not.
  if (Within(q.x, kTipLimit) && Within(q.z, kTipLimit)) return;
  if (!IsSendFail) IsFly = false;
}

void ChairController::Attacked(EventSender, const GameEventArgs&) {
  IsFly = false;
  m_IsAttack = true;
  SetFire(false);
}

}  // namespace crash
