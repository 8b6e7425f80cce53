/*
 * Simulates a ridden bicycle by turning the hub's inputs into wheel torques, a steer angle and
 * corrective torques on one rigid body. FixedUpdate runs the whole chain and does nothing unless
 * Awake found the body, the vehicle and both wheels. The steps share m_Steer, m_Crashed and the
 * tilt timer: a crash cuts pedalling, steering and balance until PlaceAt clears it. Crash and the
 * hub's requests both end in PlaceAt, which uses a pose noted earlier in the ride.
 */
#include "platform/kits/BicycleBody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kits/BicycleControlHub.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/BicycleStuntGuard.h"
#include "platform/kits/RiderSeat.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/kits/WheelVehicle.h"
#include "platform/physics/RigidBody.h"

namespace crash {
namespace {

constexpr float kGravity = 9.81f;
// Forward input at or below this leaves the centre of mass free to settle back.
constexpr float kFullPedal = 0.9f;
// Safe spots are noted this often while the bike rides well (seconds), and only when it stands
// this close to upright (degrees).
constexpr float kSafeInterval = 0.25f;
constexpr float kSafeTilt = 15;
// A restart puts the wheels this far above the safe spot, so they settle onto it.
constexpr float kRestartLift = 0.25f;
// The marker counts as moved once it has moved this far (metres): the body is rebuilt then.
constexpr float kMarkerEpsilon = 5e-4f;
// Below this speed (m/s) reverse backs the bike, with this share of the pedal torque.
constexpr float kReverseSpeed = 1.0f;
constexpr float kReverseShare = 0.3f;
// A riderless bike rolls to a stop with this share of the brakes.
constexpr float kRiderlessBrake = 0.05f;
// Share of the flight path's pitch the bike keeps in the air, and the most it keeps (degrees).
constexpr float kAirPitchFollow = 0.5f;
constexpr float kAirPitchLimit = 25;

ObjectId IdOf(SceneObject* object) { return object ? object->Id() : 0; }

}  // namespace

// The parts are kept as ids and looked up in the World on each call; id 0 means none was set.
SceneObject* BicycleBody::FrontWheel() const { return m_FrontId ? GetWorld().FindObject(m_FrontId) : nullptr; }
SceneObject* BicycleBody::RearWheel() const { return m_RearId ? GetWorld().FindObject(m_RearId) : nullptr; }
SceneObject* BicycleBody::CenterOfMassMarker() const { return m_MarkerId ? GetWorld().FindObject(m_MarkerId) : nullptr; }
SceneObject* BicycleBody::SteeringPivot() const { return m_PivotId ? GetWorld().FindObject(m_PivotId) : nullptr; }
void BicycleBody::SetFrontWheel(SceneObject* wheel) { m_FrontId = IdOf(wheel); }
void BicycleBody::SetRearWheel(SceneObject* wheel) { m_RearId = IdOf(wheel); }
void BicycleBody::SetSteeringPivot(SceneObject* pivot) {
  m_PivotId = IdOf(pivot);
  // The rotation at this moment becomes straight ahead, since Steer turns the pivot from it. Set
  // the pivot while the bars are centred.
  if (pivot) m_PivotRest = pivot->GetNode().LocalRotation();
}
void BicycleBody::SetCenterOfMassMarker(SceneObject* marker) {
  m_MarkerId = IdOf(marker);
  // Likewise the marker's rest: mass shifts are measured from here, and OnEnable puts the marker
  // back to it.
  if (marker) m_MarkerRest = marker->GetNode().LocalPosition();
}

void BicycleBody::Awake() { FindParts(); }

// Called only from Awake, so the wheels must be set before then. A wheel set later changes
// FrontWheel() or RearWheel() but not the cached m_Front or m_Rear that the physics uses.
void BicycleBody::FindParts() {
  m_Body = GetComponent<RigidBody>();
  m_Vehicle = GetComponent<WheelVehicle>();
  SceneObject* front = FrontWheel();
  SceneObject* rear = RearWheel();
  m_Front = front ? front->GetComponent<VehicleWheel>() : nullptr;
  m_Rear = rear ? rear->GetComponent<VehicleWheel>() : nullptr;
  m_Seat = Object().GetComponentInChildren<RiderSeat>(true);
  if (!m_Body || !m_Vehicle || !m_Front || !m_Rear)
    Log::Warning("BicycleBody on " + Object().Path() +
                 " needs a rigid body, a wheel vehicle and a front and a rear wheel; it does nothing");
}

// Clearing m_RideStarted makes the next physics step note a new start and safe spot, so a reused
// bike does not restart where its former ride was.
void BicycleBody::OnEnable() {
  m_Crashed = false;
  m_RideStarted = false;
  m_TiltSeconds = 0;
  m_Steer = 0;
  CancelInvoke();
  if (SceneObject* marker = CenterOfMassMarker()) marker->GetNode().SetLocalPosition(m_MarkerRest);
  if (m_Body) {
    m_Body->SetVelocity({});
    m_Body->SetAngularVelocity({});
  }
}

void BicycleBody::OnDisable() { CancelInvoke(); }

// Remembers the id of the hub's object to spare a search by type on each step; it searches again
// when that object is gone or no longer carries a hub.
BicycleControlHub* BicycleBody::Controls() const {
  if (SceneObject* known = m_HubObject ? GetWorld().FindObject(m_HubObject) : nullptr)
    if (auto* hub = known->GetComponent<BicycleControlHub>()) return hub;
  BicycleControlHub* hub = BicycleControlHub::Find(GetWorld());
  m_HubObject = hub ? hub->Object().Id() : 0;
  return hub;
}

bool BicycleBody::IsStuntOn() const {
  const BicycleStuntGuard* guard = Object().GetComponentInChildren<BicycleStuntGuard>(true);
  return guard && guard->StuntHoldsBike();
}

bool BicycleBody::HasRider() const { return m_Seat && m_Seat->IsSeated(); }
// Not the opposite of IsAirborne: with one wheel down, both are false.
bool BicycleBody::IsGrounded() const { return m_Front && m_Rear && m_Front->IsGrounded() && m_Rear->IsGrounded(); }
bool BicycleBody::IsAirborne() const { return m_Front && m_Rear && !m_Front->IsGrounded() && !m_Rear->IsGrounded(); }
float BicycleBody::Speed() const { return m_Body ? Dot(m_Body->Velocity(), GetNode().Forward()) : 0.0f; }
// The clamp keeps rounding from pushing the value past 1, where asin would give NaN.
float BicycleBody::LeanAngle() const { return std::asin(Clamp(-GetNode().Right().y, -1.0f, 1.0f)) * kRad2Deg; }
float BicycleBody::TiltAngle() const { return std::acos(Clamp(GetNode().Up().y, -1.0f, 1.0f)) * kRad2Deg; }

void BicycleBody::FixedUpdate() {
  if (!m_Body || !m_Vehicle || !m_Front || !m_Rear) return;
  // Noted on the first step rather than in OnEnable, so a bike placed after being shown starts its
  // ride from where it was put.
  if (!m_RideStarted) {
    m_Start = m_Safe = PoseOf(GetNode());
    m_RideStarted = true;
  }
  // Stands in when the scene has no hub: with every input at rest the bike still balances and can
  // still crash.
  BicycleControlHub rest;
  BicycleControlHub* hub = Controls();
  BicycleControlHub& input = hub ? *hub : rest;
  // The order matters: Balance leans for the m_Steer that Steer has just set, LimitSpin must
  // follow the torques it caps, and NoteSafePose comes after DetectCrash so that a bike that has
  // just crashed is not noted.
  HandleRestartRequests(input);
  ShiftCenterOfMass(input);
  ApplyCenterOfMass();
  Steer(input);
  Drive(input);
  Balance(input);
  DetectCrash();
  LimitSpin();
  NoteSafePose();
}

void BicycleBody::HandleRestartRequests(BicycleControlHub& hub) {
  // A full restart wins when both are asked for, and clears both flags so the plain one does not
  // follow on the next step.
  if (hub.fullRestartBike) {
    hub.fullRestartBike = hub.restartBike = false;
    FullRestart();
  } else if (hub.restartBike) {
    hub.restartBike = false;
    Restart();
  }
}

void BicycleBody::ShiftCenterOfMass(const BicycleControlHub& hub) {
  SceneObject* marker = CenterOfMassMarker();
  if (!marker) return;
  Node& node = marker->GetNode();
  Vec3 local = node.LocalPosition();
  // An input of 0.5 puts the marker 0.5 × 0.15 = 0.075 m ahead of its rest. With no input but hard
  // pedalling (above 0.9), braking or a stunt, neither branch runs and the marker keeps its last
  // offset.
  if (hub.VerticalMassShift != 0) {
    local.z = m_MarkerRest.z + Clamp(hub.VerticalMassShift, -1.0f, 1.0f) * MassShiftDistance;
  } else if (!IsStuntOn() && hub.Vertical >= 0 && hub.Vertical <= kFullPedal && !hub.rearBrakeOn) {
    local.z = m_MarkerRest.z;
  }
  node.SetLocalPosition(local);
}

void BicycleBody::ApplyCenterOfMass() {
  SceneObject* marker = CenterOfMassMarker();
  if (!marker) return;
  const Vec3 centre = GetNode().InverseTransformPoint(marker->GetNode().Position());
  // Compared with the last centre applied, not the last one seen, so slow drift adds up until it
  // counts. The huge initial value of m_AppliedCentre makes the first call apply.
  if ((centre - m_AppliedCentre).Length() < kMarkerEpsilon) return;
  m_Body->SetCenterOfMass(centre);
  m_AppliedCentre = centre;
}

void BicycleBody::Steer(const BicycleControlHub& hub) {
  const float limit = SteerLimit(Speed());
  const float wanted = HasRider() && !m_Crashed ? Clamp(hub.Horizontal, -1.0f, 1.0f) * limit : 0.0f;
  // At 140 degrees per second the bars take 0.2 s from centre to 28 degrees. Without a rider or
  // after a crash they swing back at the same rate.
  const float step = SteerRate * Time::kFixedDeltaTime;
  m_Steer += Clamp(wanted - m_Steer, -step, step);
  m_Front->SteerAngle = m_Steer;
  if (SceneObject* pivot = SteeringPivot()) pivot->GetNode().SetLocalRotation(m_PivotRest * Quat::AngleAxis(m_Steer, Vec3::Up()));
}

float BicycleBody::SteerLimit(float speed) const {
  // The lean that balances a turn: tan(lean) = v² tan(steer) / (g × wheelbase).
  const float wheelbase = m_Front && m_Rear ? Distance(m_Front->GetNode().Position(), m_Rear->GetNode().Position()) : 1.0f;
  const float lean = std::tan(kSteerLeanShare * MaxLean * kDeg2Rad);
  // With the default values and a 1 m wheelbase the lean is 0.85 × 38 = 32.3 degrees. At 3 m/s
  // that would allow about 35 degrees, so MaxSteerAngle (28) holds; at 11 m/s it allows only about
  // 2.9. The floor under the squared speed avoids a division by zero at standstill.
  const float steer = std::atan(kGravity * wheelbase * lean / std::max(speed * speed, 1e-3f)) * kRad2Deg;
  return std::min(MaxSteerAngle, steer);
}

void BicycleBody::Drive(const BicycleControlHub& hub) {
  // Torques stay on the wheels between steps, so they are reset before this step's inputs are
  // applied.
  m_Rear->MotorTorque = 0;
  m_Front->BrakeTorque = m_Rear->BrakeTorque = 0;
  if (!HasRider() || m_Crashed) {
    m_Front->BrakeTorque = m_Rear->BrakeTorque = BrakeTorque * kRiderlessBrake;
    return;
  }
  const float speed = Speed();
  if (hub.Vertical > 0) {
    // At 5.5 of 11 m/s half the torque is left, 225 of 450 Nm at full pedal. Rolling backwards
    // gives no more than full torque.
    const float fade = Clamp01(1.0f - speed / std::max(0.1f, MaxSpeed));
    m_Rear->MotorTorque = Clamp01(hub.Vertical) * PedalTorque * fade;
  } else if (hub.Vertical < 0) {
    m_Front->BrakeTorque = m_Rear->BrakeTorque = std::min(1.0f, -hub.Vertical) * BrakeTorque;
  }
  // Later blocks override earlier ones: reverse replaces pedalling and braking with -450 × 0.3 =
  // -135 Nm, and the rear brake below cancels even that.
  if (hub.reverse && speed < kReverseSpeed) {
    m_Rear->MotorTorque = -PedalTorque * kReverseShare;
    m_Front->BrakeTorque = m_Rear->BrakeTorque = 0;
  }
  if (hub.rearBrakeOn) {
    m_Rear->MotorTorque = 0;
    m_Rear->BrakeTorque = BrakeTorque;
  }
}

void BicycleBody::Balance(const BicycleControlHub& hub) {
  // Past CrashAngle the balance lets go, so the bike falls instead of being pulled upright while
  // DetectCrash counts.
  if (!HasRider() || m_Crashed || TiltAngle() > CrashAngle) return;
  const Node& node = GetNode();
  const float speed = Speed();
  const float wheelbase = std::max(0.1f, Distance(m_Front->GetNode().Position(), m_Rear->GetNode().Position()));
  // The lean that balances the turn: tan(lean) = v² tan(steer) / (g × wheelbase).
  const float turn = speed * speed * std::tan(m_Steer * kDeg2Rad) / (kGravity * wheelbase);
  // Full sideways input adds a quarter of MaxLean, 9.5 degrees by default.
  const float shift = Clamp(hub.HorizontalMassShift, -1.0f, 1.0f) * 0.25f * MaxLean;
  // At 5 m/s with 10 degrees of steer and a 1 m wheelbase, turn is 25 × 0.176 / 9.81 = 0.45, a
  // lean of about 24 degrees. Its sign follows the steer, as the speed is squared.
  const float target = Clamp(std::atan(turn) * kRad2Deg + shift, -MaxLean, MaxLean) * kDeg2Rad;
  const Vec3 forward = node.Forward();
  const float lean = LeanAngle() * kDeg2Rad;
  // A positive spin about forward lifts the right side, while lean is positive to the right. Both
  // this rate and the torque applied below are negated for that; changing one sign alone would
  // make the damping feed the roll.
  const float leanRate = -Dot(m_Body->AngularVelocity(), forward);
  // An error of 0.1 rad gives 900 Nm; without roll the 5000 Nm cap is reached at about 0.56 rad,
  // or 32 degrees.
  const float torque = Clamp(LeanStiffness * (target - lean) - LeanDamping * leanRate, -MaxLeanTorque, MaxLeanTorque);
  m_Body->AddTorque(forward * -torque);
  if (IsAirborne() && !IsStuntOn()) HoldAirPitch();
}

void BicycleBody::HoldAirPitch() {
  const Node& node = GetNode();
  const Vec3 velocity = m_Body->Velocity();
  // Below 1 m/s the direction of flight says little, so the target is level. Falling at 40 degrees
  // asks for 20 degrees nose down; at 60 the half would be 30 and the limit holds it at 25.
  const float flight = velocity.Length() > 1 ? std::asin(Clamp(velocity.y / velocity.Length(), -1.0f, 1.0f)) : 0.0f;
  const float limit = kAirPitchLimit * kDeg2Rad;
  const float target = Clamp(flight * kAirPitchFollow, -limit, limit);
  const float pitch = std::asin(Clamp(node.Forward().y, -1.0f, 1.0f));
  const Vec3 right = node.Right();
  const float pitchRate = -Dot(m_Body->AngularVelocity(), right);
  const float torque = AirPitchStiffness * (target - pitch) - AirPitchDamping * pitchRate;
  m_Body->AddTorque(right * -torque);
}

void BicycleBody::DetectCrash() {
  // Any of these resets the count, so only an unbroken tilt longer than CrashHoldSeconds is a
  // crash.
  if (m_Crashed || !HasRider() || IsStuntOn() || TiltAngle() <= CrashAngle) {
    m_TiltSeconds = 0;
    return;
  }
  m_TiltSeconds += Time::kFixedDeltaTime;
  if (m_TiltSeconds > CrashHoldSeconds) Crash();
}

void BicycleBody::Crash() {
  if (m_Crashed) return;
  m_Crashed = true;
  m_TiltSeconds = 0;
  char line[96];
  std::snprintf(line, sizeof line, "BicycleBody: crashed at a tilt of %.0f degrees; restarting in %.1f s", TiltAngle(), RestartDelay);
  Log::Info(line);
  if (m_Seat) {
    SceneObject* rider = m_Seat->Rider();
    if (auto* animation = rider ? rider->GetComponent<BicycleRider>() : nullptr)
      animation->ThrowOff(m_Body->Velocity(), m_Body->AngularVelocity());
  }
  // PlaceAt cancels by this same name, so a restart asked for during the delay is not followed by
  // a second one. OnDisable cancels it too.
  Invoke("Restart", RestartDelay, [this] { Restart(); });
}

void BicycleBody::LimitSpin() {
  // The torques of this step (stunts, balance) are integrated by the next simulation step; turn
  // them into the spin they would give, capped, so no push can spin the bike faster.
  m_Body->CapSpinFromPendingTorque(MaxAngularVelocity);
}

void BicycleBody::NoteSafePose() {
  m_SafeTimer += Time::kFixedDeltaTime;
  if (m_SafeTimer < kSafeInterval) return;
  // Reset even when the pose is then refused, so the next try comes a full interval later.
  m_SafeTimer = 0;
  if (m_Crashed || !HasRider() || !IsGrounded() || TiltAngle() > kSafeTilt) return;
  m_Safe = PoseOf(GetNode());
}

// Keeps only the heading and drops pitch and roll, so a restart is upright. A forward of (1, 0, 0)
// gives 90 degrees, (0, 0, 1) gives 0.
BicycleBody::Pose BicycleBody::PoseOf(const Node& node) {
  const Vec3 forward = node.Forward();
  return {node.Position(), std::atan2(forward.x, forward.z) * kRad2Deg};
}

void BicycleBody::PlaceAt(const Pose& pose) {
  CancelInvoke("Restart");
  m_Crashed = false;
  m_TiltSeconds = 0;
  m_Steer = 0;
  if (m_Seat) m_Seat->Restore();
  if (!m_Body) return;
  m_Body->SetPosition(pose.Position + Vec3::Up() * kRestartLift);
  m_Body->SetRotation(Quat::Euler(0, pose.Heading, 0));
  m_Body->SetVelocity({});
  m_Body->SetAngularVelocity({});
}

void BicycleBody::Restart() { PlaceAt(m_Safe); }
void BicycleBody::FullRestart() { PlaceAt(m_Start); }

}  // namespace crash
