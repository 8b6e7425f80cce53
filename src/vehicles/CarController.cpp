/*
 * Turns stick input into wheel settings and body forces, one physics step per Move. Move first
 * reads the forward speed, which the standstill count, the steering limit and the braking all use,
 * then sets the wheels, then works the anti-roll bars. The speed events write motor torque to the
 * same wheels between steps.
 */
#include "vehicles/CarController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "flow/EventDeafultSpeed.h"
#include "flow/EventGameOver.h"
#include "flow/EventUpSpeed.h"
#include "flow/GameEntry.h"
#include "platform/engine/Time.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/physics/RigidBody.h"

namespace crash {

void CarController::OnEnable() {
  // Reset even when the game entry is not ready, so a new ride never inherits the old count or
  // steer angle.
  cannotControl = false;
  cannotControlTime = 0;
  m_Steer = 0;
  if (!GameEntry::IsReady()) return;
  EventBus& bus = GameEntry::Event();
  m_Subscriptions.Add(bus, EventDeafultSpeed::EventId(), EventHandler(this, &CarController::DeafultSpeed));
  m_Subscriptions.Add(bus, EventUpSpeed::EventId(), EventHandler(this, &CarController::UpSpeed));
}

void CarController::OnDisable() {
  m_Subscriptions.Clear();
}

void CarController::UpSpeed(EventSender, const GameEventArgs&) {
  if (CarFire) CarFire->SetActive(true);
  SetAllTorques(kBoostTorque);
}

void CarController::DeafultSpeed(EventSender, const GameEventArgs&) {
  if (CarFire) CarFire->SetActive(false);
  SetAllTorques(0);
}

void CarController::SetAllTorques(float torque) {
  for (const _Wheel& wheel : wheels)
    if (wheel.wc) wheel.wc->MotorTorque = torque;
}

RigidBody* CarController::Body() const { return Object().GetComponent<RigidBody>(); }

void CarController::Move(float xAxis, float yAxis) {
  const RigidBody* body = Body();
  velocity = body ? GetNode().InverseTransformDirection(body->Velocity()).z : 0;
  // The test is for exactly 0, so the slightest creep does not count. A car without a body also
  // reads 0 and counts as standing.
  if (velocity == 0) CountStandstill();
  const float t = std::clamp(std::fabs(velocity) / kMinSteeringSpeed, 0.0f, 1.0f);
  // At 10 m/s t is 0.5, so full stick asks for 35 - 15 × 0.5 = 27.5 degrees; reversing steers
  // alike, as t uses the absolute speed.
  const float wanted = (maxSteeringAngle + (minSteeringAngle - maxSteeringAngle) * t) * xAxis;
  const float step = kSteerRate * Time::kFixedDeltaTime;
  m_Steer += std::clamp(wanted - m_Steer, -step, step);
  for (const _Wheel& wheel : wheels)
    if (wheel.wc) DriveWheel(wheel, yAxis);
  // Stopping at i + 1 leaves an unpaired last wheel without a bar.
  for (std::size_t i = 0; i + 1 < wheels.size(); i += 2)
    if (wheels[i].wc && wheels[i + 1].wc) AntiRoll(*wheels[i].wc, *wheels[i + 1].wc);
}

void CarController::CountStandstill() {
  cannotControlTime += Time::kFixedDeltaTime;
  // Once set, the flag stays until the next enabling, which keeps the event to one per ride.
  if (cannotControl) return;
  cannotControl = cannotControlTime >= kStandstillLimit;
  if (cannotControl && GameEntry::IsReady())
    GameEntry::Event().Fire(this, ReferencePool::Acquire<EventGameOver>());
}

void CarController::DriveWheel(const _Wheel& wheel, float yAxis) const {
  VehicleWheel& wc = *wheel.wc;
  // Cleared each step so that braking ends as soon as its condition does.
  wc.BrakeTorque = 0;
  if (yAxis > kBrakeInput && velocity < 0) wc.BrakeTorque = maxBrakeTorque;
  if (wheel.power) wc.MotorTorque = maxMotorTorque * yAxis;
  if (wheel.steer) wc.SteerAngle = m_Steer;
}

void CarController::AntiRoll(const VehicleWheel& left, const VehicleWheel& right) {
  if (left.IsBottomedOut() || left.IsOverExtended() || right.IsBottomedOut() || right.IsOverExtended()) return;
  // With springs of 0.3 and 0.2 and a bar force of 5000 this is about 500: the longer left side is
  // pushed down, the right up.
  const float force = (left.SpringLength() - right.SpringLength()) * antiRollBarForce;
  RigidBody* body = left.AttachedRigidBody();
  if (!body) return;
  Vec3 position;
  Quat rotation;
  if (left.IsGrounded()) {
    left.GetWorldPose(position, rotation);
    body->AddForceAtPosition(left.Up() * -force, position);
  }
  if (right.IsGrounded()) {
    right.GetWorldPose(position, rotation);
    body->AddForceAtPosition(right.Up() * force, position);
  }
}

}  // namespace crash
