/*
 * Ties the vehicle kits' component classes to the names that files use for them.
 * RegisterVehicleKitComponents() fetches the shared ComponentRegistry and fills it in two groups,
 * wheels and bicycle. Each class is registered under a type name, and its builder can then take a
 * chain of field names, bound either straight to a member or to a lambda that calls a setter. The
 * strings are what files must match: renaming a member only touches code, while a changed string
 * no longer fits files that use the old one.
 */
#include "platform/kits/VehicleKitComponents.h"

#include "platform/kits/AnimatorFloat.h"
#include "platform/kits/BicycleBody.h"
#include "platform/kits/BicycleControlHub.h"
#include "platform/kits/BicycleKeyboard.h"
#include "platform/kits/BicycleRider.h"
#include "platform/kits/BicycleStick.h"
#include "platform/kits/FollowCameraTarget.h"
#include "platform/kits/PitchKeeper.h"
#include "platform/kits/ProceduralWheel.h"
#include "platform/kits/RiderRagdoll.h"
#include "platform/kits/RiderSeat.h"
#include "platform/kits/UprightAnchor.h"
#include "platform/kits/VehicleWheel.h"
#include "platform/kits/WheelVehicle.h"

namespace crash {
namespace {

void RegisterWheels(ComponentRegistry& registry) {
  // The model goes through SetModel() because the wheel stores an object id, not a pointer. The
  // torques and the steer angle are live controls, so a file gives only their starting values,
  // kept until changed.
  registry.Register<VehicleWheel>("VehicleWheel")
      .Field("radius", &VehicleWheel::Radius)
      .Field("suspensionDistance", &VehicleWheel::SuspensionDistance)
      .Field("spring", &VehicleWheel::Spring)
      .Field("damper", &VehicleWheel::Damper)
      .Field("grip", &VehicleWheel::Grip)
      .Field("rollInfluence", &VehicleWheel::RollInfluence)
      .Field("rollingResistance", &VehicleWheel::RollingResistance)
      .Field("motorTorque", &VehicleWheel::MotorTorque)
      .Field("brakeTorque", &VehicleWheel::BrakeTorque)
      .Field("steerAngle", &VehicleWheel::SteerAngle)
      .Property<SceneObject*>("model", [](VehicleWheel& w, SceneObject* const& o) { w.SetModel(o); });
  registry.Register<WheelVehicle>("WheelVehicle");
  registry.Register<FollowCameraTarget>("FollowCameraTarget");
  registry.Register<UprightAnchor>("UprightAnchor");
  registry.Register<PitchKeeper>("PitchKeeper")
      .Field("stiffness", &PitchKeeper::Stiffness)
      .Field("damping", &PitchKeeper::Damping)
      .Field("reach", &PitchKeeper::Reach)
      .Field("touchDistance", &PitchKeeper::TouchDistance)
      .Field("leanRate", &PitchKeeper::LeanRate);
  // The radius here and the one on VehicleWheel are bound to separate members, so a file that
  // wants them equal has to set both.
  registry.Register<ProceduralWheel>("ProceduralWheel")
      .Field<float>("radius", &ProceduralWheel::Radius)
      .Field<float>("tyreWidth", &ProceduralWheel::TyreWidth)
      .Field<float>("tyreDepth", &ProceduralWheel::TyreDepth)
      .Field<float>("rimDepth", &ProceduralWheel::RimDepth)
      .Field<float>("rimWidth", &ProceduralWheel::RimWidth)
      .Field<int>("spokes", &ProceduralWheel::Spokes)
      .Field<float>("spokeWidth", &ProceduralWheel::SpokeWidth)
      .Field<float>("hubRadius", &ProceduralWheel::HubRadius)
      .Field<float>("hubWidth", &ProceduralWheel::HubWidth)
      .Field<int>("segments", &ProceduralWheel::Segments);
}

void RegisterBicycle(ComponentRegistry& registry) {
  // Object references go through setters, while the tuning values are bound to members. Field
  // names count per type: brakeTorque here is BicycleBody's own and does not write the
  // VehicleWheel field of that name.
  registry.Register<BicycleBody>("BicycleBody")
      .Property<SceneObject*>("frontWheel", [](BicycleBody& b, SceneObject* const& o) { b.SetFrontWheel(o); })
      .Property<SceneObject*>("rearWheel", [](BicycleBody& b, SceneObject* const& o) { b.SetRearWheel(o); })
      .Property<SceneObject*>("centerOfMass", [](BicycleBody& b, SceneObject* const& o) { b.SetCenterOfMassMarker(o); })
      .Property<SceneObject*>("steeringPivot", [](BicycleBody& b, SceneObject* const& o) { b.SetSteeringPivot(o); })
      .Field("maxSpeed", &BicycleBody::MaxSpeed)
      .Field("pedalTorque", &BicycleBody::PedalTorque)
      .Field("brakeTorque", &BicycleBody::BrakeTorque)
      .Field("maxSteerAngle", &BicycleBody::MaxSteerAngle)
      .Field("steerRate", &BicycleBody::SteerRate)
      .Field("maxLean", &BicycleBody::MaxLean)
      .Field("leanStiffness", &BicycleBody::LeanStiffness)
      .Field("leanDamping", &BicycleBody::LeanDamping)
      .Field("maxLeanTorque", &BicycleBody::MaxLeanTorque)
      .Field("airPitchStiffness", &BicycleBody::AirPitchStiffness)
      .Field("airPitchDamping", &BicycleBody::AirPitchDamping)
      .Field("massShiftDistance", &BicycleBody::MassShiftDistance)
      .Field("crashAngle", &BicycleBody::CrashAngle)
      .Field("crashHoldSeconds", &BicycleBody::CrashHoldSeconds)
      .Field("restartDelay", &BicycleBody::RestartDelay)
      .Field("maxAngularVelocity", &BicycleBody::MaxAngularVelocity);
  auto hub = registry.Register<BicycleControlHub>("BicycleControlHub");
  // The fields come from a shared template so that a type derived from the hub can register the
  // same set. The builder sits in a variable because the template takes it by non-const reference.
  ControlHubFields(hub);
  registry.Register<BicycleRider>("BicycleRider");
  registry.Register<BicycleKeyboard>("BicycleKeyboard");
  registry.Register<BicycleStick>("BicycleStick");
  // SetRider() works on either side of waking: before it, only the id is stored and Awake() takes
  // the pose; after it, SetRider() has the pose taken at once.
  registry.Register<RiderSeat>("RiderSeat")
      .Property<SceneObject*>("rider", [](RiderSeat& s, SceneObject* const& o) { s.SetRider(o); });
  registry.Register<RiderRagdoll>("RiderRagdoll")
      .Field("mass", &RiderRagdoll::Mass)
      .Field("limpOnStart", &RiderRagdoll::LimpOnStart);
  registry.Register<AnimatorFloat>("AnimatorFloat")
      .Field("parameter", &AnimatorFloat::Parameter)
      .Field("value", &AnimatorFloat::Value);
}

}  // namespace

void RegisterVehicleKitComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  RegisterWheels(registry);
  RegisterBicycle(registry);
}

}  // namespace crash
