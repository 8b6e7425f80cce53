#include "platform/kits/WheelVehicle.h"

#include <algorithm>
#include <functional>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConversions.h"
#include "platform/physics/detail/TriggerSkippingVehicleRaycaster.h"

namespace crash {
namespace {

// The cosine of the steepest face a wheel still stands on (about 60 degrees from its axis).
constexpr btScalar kSteepestGround = 0.5f;
// Far beyond any load a spring here carries: the springs' own forces are the limit.
constexpr btScalar kUnlimitedSuspensionForce = 1e12f;

/// The physics engine's vehicle with our spring: it pushes over its whole travel (unloaded at the
/// far end, fully compressed at the wheel's node), in plain newtons per metre rather than the
/// engine's newtons per metre per kilogram of the body.
class SpringVehicle final : public btRaycastVehicle {
 public:
  using Hook = std::function<void(bool before)>;
  SpringVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, TriggerSkippingVehicleRaycaster& raycaster, Hook hook)
      : btRaycastVehicle(tuning, chassis, &raycaster), m_Raycaster(raycaster), m_Hook(std::move(hook)) {}

  struct Spring {
    float Travel = 0.2f;       // metres
    float Stiffness = 0;       // N/m
    float Damper = 0;          // N s/m
    ObjectId Ground = 0;       // what the ray met in the last step
  };
  std::vector<Spring> Springs;

  void updateVehicle(btScalar step) override {
    m_Hook(true);
    for (int i = 0; i < getNumWheels(); ++i) updateWheelTransform(i, false);
    for (int i = 0; i < getNumWheels(); ++i) {
      Springs[i].Ground = 0;
      rayCast(m_wheelInfo[i]);
      const Collider* hit = m_Raycaster.LastHit().HitCollider;
      if (m_wheelInfo[i].m_raycastInfo.m_isInContact && hit) Springs[i].Ground = hit->Object().Id();
    }
    PushSprings(step);
    updateFriction(step);
    TurnWheels(step);
    m_Hook(false);
  }

 private:
  // The spring pushes along the ground's normal where the tyre stands, its damper working on the
  // body's speed along that normal. A face much steeper than the ground under the wheel's axis
  // (a kerb's side, a wall) carries no wheel: the tyre rolls onto it, or the body meets it, as a
  // real one would, instead of the spring shoving the vehicle back off it. Every spring's force
  // is worked out from the body's motion before any of them pushes.
  void PushSprings(btScalar step) {
    btRigidBody& chassis = *getRigidBody();
    for (int i = 0; i < getNumWheels(); ++i) {
      btWheelInfo& wheel = m_wheelInfo[i];
      btWheelInfo::RaycastInfo& ray = wheel.m_raycastInfo;
      const Spring& spring = Springs[i];
      const btVector3 up = -ray.m_wheelDirectionWS;
      if (ray.m_isInContact && ray.m_contactNormalWS.dot(up) < kSteepestGround) ray.m_isInContact = false;
      btScalar force = 0;
      if (ray.m_isInContact) {
        const btScalar compression = spring.Travel - ray.m_suspensionLength;
        const btScalar rising =
            chassis.getVelocityInLocalPoint(ray.m_contactPointWS - chassis.getCenterOfMassPosition()).dot(ray.m_contactNormalWS);
        force = std::max<btScalar>(spring.Stiffness * compression - spring.Damper * rising, 0);
      } else {
        ray.m_suspensionLength = spring.Travel;
      }
      wheel.m_wheelsSuspensionForce = force;
    }
    for (int i = 0; i < getNumWheels(); ++i) {
      const btWheelInfo& wheel = m_wheelInfo[i];
      if (wheel.m_wheelsSuspensionForce <= 0) continue;
      chassis.applyImpulse(wheel.m_raycastInfo.m_contactNormalWS * wheel.m_wheelsSuspensionForce * step,
                           wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition());
    }
  }

  // The tyres roll with the ground under them and spin down slowly in the air.
  void TurnWheels(btScalar step) {
    btRigidBody& chassis = *getRigidBody();
    const btTransform& pose = getChassisWorldTransform();
    const btVector3 forward(pose.getBasis()[0][getForwardAxis()], pose.getBasis()[1][getForwardAxis()],
                            pose.getBasis()[2][getForwardAxis()]);
    for (int i = 0; i < getNumWheels(); ++i) {
      btWheelInfo& wheel = m_wheelInfo[i];
      if (wheel.m_raycastInfo.m_isInContact) {
        const btVector3 velocity =
            chassis.getVelocityInLocalPoint(wheel.m_raycastInfo.m_hardPointWS - chassis.getCenterOfMassPosition());
        const btVector3& normal = wheel.m_raycastInfo.m_contactNormalWS;
        const btVector3 along = forward - normal * forward.dot(normal);
        wheel.m_deltaRotation = along.dot(velocity) * step / wheel.m_wheelsRadius;
      }
      wheel.m_rotation += wheel.m_deltaRotation;
      wheel.m_deltaRotation *= btScalar(0.99);
    }
  }

  TriggerSkippingVehicleRaycaster& m_Raycaster;
  Hook m_Hook;
};

}  // namespace

class WheelVehicle::Simulation {
 public:
  Simulation(WheelVehicle& owner, PhysicsWorld& physics, RigidBody& body)
      : Raycaster(physics, &body),
        Vehicle(btRaycastVehicle::btVehicleTuning{}, &body.BulletBody(), Raycaster,
                [&owner](bool before) { before ? owner.PushWheels() : owner.PullWheels(); }) {
    Vehicle.setCoordinateSystem(0, 1, 2);
  }

  TriggerSkippingVehicleRaycaster Raycaster;
  SpringVehicle Vehicle;
};

WheelVehicle::WheelVehicle() = default;
WheelVehicle::~WheelVehicle() { Leave(); }

void WheelVehicle::Awake() {
  m_Body = GetComponent<RigidBody>();
  m_Physics = PhysicsWorld::Of(GetWorld());
  if (!m_Body || !m_Physics)
    Log::Warning("WheelVehicle on " + Object().Path() + " needs a rigid body beside it in a physics world; it does nothing");
}

void WheelVehicle::OnEnable() { Join(); }
void WheelVehicle::OnDisable() { Leave(); }

void WheelVehicle::OnDestroy() {
  Leave();
  for (VehicleWheel* wheel : m_Wheels) wheel->m_Vehicle = nullptr;
  m_Wheels.clear();
  m_Simulation.reset();
}

void WheelVehicle::Join() {
  if (!m_Body || !m_Physics || m_InWorld) return;
  if (!m_Simulation) m_Simulation = std::make_unique<Simulation>(*this, *m_Physics, *m_Body);
  RefreshWheels();
  m_Physics->BulletWorld().addAction(&m_Simulation->Vehicle);
  m_InWorld = true;
}

void WheelVehicle::Leave() {
  if (!m_InWorld) return;
  m_Physics->BulletWorld().removeAction(&m_Simulation->Vehicle);
  m_InWorld = false;
}

void WheelVehicle::RefreshWheels() {
  for (VehicleWheel* wheel : m_Wheels) wheel->m_Vehicle = nullptr;
  m_Wheels = Object().GetComponentsInChildren<VehicleWheel>(true);
  for (VehicleWheel* wheel : m_Wheels) wheel->m_Vehicle = this;
  if (!m_Simulation) return;
  SpringVehicle& vehicle = m_Simulation->Vehicle;
  vehicle.m_wheelInfo.clear();
  vehicle.Springs.assign(m_Wheels.size(), {});
  btRaycastVehicle::btVehicleTuning tuning;
  for (std::size_t i = 0; i < m_Wheels.size(); ++i)
    vehicle.addWheel(btVector3(0, 0, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.1f, m_Wheels[i]->Radius, tuning, false);
}

void WheelVehicle::PushWheels() {
  SpringVehicle& vehicle = m_Simulation->Vehicle;
  btRigidBody& chassis = *vehicle.getRigidBody();
  if (chassis.getActivationState() != DISABLE_DEACTIVATION) chassis.forceActivationState(DISABLE_DEACTIVATION);
  const Node& bodyNode = GetNode();
  const Quat toBody = bodyNode.Rotation().Inverse();
  const Vec3 centre = m_Body->CenterOfMass();
  const float dt = Time::kFixedDeltaTime;
  for (std::size_t i = 0; i < m_Wheels.size(); ++i) {
    const VehicleWheel& wheel = *m_Wheels[i];
    btWheelInfo& info = vehicle.m_wheelInfo[static_cast<int>(i)];
    const Node& node = wheel.GetNode();
    const float travel = std::max(0.01f, wheel.SuspensionDistance);
    const float radius = std::max(0.01f, wheel.Radius);
    info.m_chassisConnectionPointCS = ToBullet(bodyNode.InverseTransformPoint(node.Position()) - centre);
    info.m_wheelDirectionCS = ToBullet(toBody * -node.Up());
    info.m_wheelAxleCS = ToBullet(toBody * -node.Right());
    // The engine casts as far as the rest length and clamps within it ± the travel; our spring
    // force is its own (see SpringVehicle), so the rest length is simply the reach.
    info.m_suspensionRestLength1 = travel;
    info.m_maxSuspensionTravelCm = travel * 100.0f;
    info.m_wheelsRadius = radius;
    info.m_maxSuspensionForce = kUnlimitedSuspensionForce;
    info.m_frictionSlip = std::max(0.0f, wheel.Grip);
    info.m_rollInfluence = Clamp01(wheel.RollInfluence);
    info.m_steering = wheel.SteerAngle * kDeg2Rad;
    info.m_engineForce = wheel.IsActiveAndEnabled() ? wheel.MotorTorque / radius : 0.0f;
    const float rolling = std::max(0.0f, wheel.RollingResistance) * wheel.Load();
    info.m_brake = wheel.IsActiveAndEnabled() ? (std::max(0.0f, wheel.BrakeTorque) / radius + rolling) * dt : 0.0f;
    SpringVehicle::Spring& spring = vehicle.Springs[i];
    spring.Travel = travel;
    spring.Stiffness = wheel.IsActiveAndEnabled() ? std::max(0.0f, wheel.Spring) : 0.0f;
    spring.Damper = std::max(0.0f, wheel.Damper);
  }
}

void WheelVehicle::PullWheels() {
  const SpringVehicle& vehicle = m_Simulation->Vehicle;
  for (std::size_t i = 0; i < m_Wheels.size(); ++i) {
    VehicleWheel& wheel = *m_Wheels[i];
    const btWheelInfo& info = vehicle.m_wheelInfo[static_cast<int>(i)];
    const float travel = vehicle.Springs[i].Travel;
    wheel.m_Grounded = info.m_raycastInfo.m_isInContact && wheel.IsActiveAndEnabled();
    wheel.m_SpringLength = wheel.m_Grounded ? Clamp(info.m_raycastInfo.m_suspensionLength, 0.0f, travel) : travel;
    wheel.m_Load = info.m_wheelsSuspensionForce;
    wheel.m_RollAngle = info.m_rotation * kRad2Deg;
    if (wheel.m_Grounded) {
      wheel.m_ContactPoint = ToVec3(info.m_raycastInfo.m_contactPointWS);
      wheel.m_ContactNormal = ToVec3(info.m_raycastInfo.m_contactNormalWS);
    }
    wheel.m_GroundObject = wheel.m_Grounded ? vehicle.Springs[i].Ground : 0;
  }
}

float WheelVehicle::ForwardSpeed() const {
  return m_Body ? Dot(m_Body->Velocity(), GetNode().Forward()) : 0.0f;
}

int WheelVehicle::GroundedWheelCount() const {
  return static_cast<int>(std::count_if(m_Wheels.begin(), m_Wheels.end(), [](const VehicleWheel* w) { return w->IsGrounded(); }));
}

void WheelVehicle::LateUpdate() {
  for (VehicleWheel* wheel : m_Wheels) {
    SceneObject* model = wheel->Model();
    if (!model) continue;
    Vec3 position;
    Quat rotation;
    wheel->GetWorldPose(position, rotation);
    model->GetNode().SetPositionAndRotation(position, rotation);
  }
}

}  // namespace crash
