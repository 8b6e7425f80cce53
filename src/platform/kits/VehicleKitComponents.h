#pragma once
// Registers the vehicle kits' component types and their file fields with the ComponentRegistry:
//   VehicleWheel       radius, suspensionDistance, spring, damper, grip, rollInfluence, rollingResistance,
//                      motorTorque, brakeTorque, steerAngle, model (object path)
//   WheelVehicle       (no fields)
//   FollowCameraTarget (no fields)
//   UprightAnchor      (no fields)
//   PitchKeeper        stiffness, damping, reach
//   BicycleBody        frontWheel, rearWheel, centerOfMass, steeringPivot (object paths) and the
//                      tuning: maxSpeed, pedalTorque, brakeTorque, maxSteerAngle, steerRate, maxLean, leanStiffness, leanDamping, maxLeanTorque,
//                      airPitchStiffness, airPitchDamping, massShiftDistance, crashAngle,
//                      crashHoldSeconds, restartDelay, maxAngularVelocity
//   BicycleControlHub  Vertical, Horizontal, VerticalMassShift, HorizontalMassShift, rearBrakeOn,
//                      restartBike, fullRestartBike, reverse
//   BicycleRider, BicycleKeyboard, BicycleStick   (no fields)
//   RiderSeat          rider (object path)
//   RiderRagdoll       mass
//   AnimatorFloat      parameter, value
//   ProceduralWheel    radius, tyreWidth, tyreDepth, rimDepth, rimWidth, spokes, spokeWidth,
//                      hubRadius, hubWidth, segments

#include "platform/engine/ComponentRegistry.h"

namespace crash {

class BicycleControlHub;

void RegisterVehicleKitComponents();

/// The fields of a control hub, for the registration of a type derived from it.
template <class T>
ComponentTypeBuilder<T>& ControlHubFields(ComponentTypeBuilder<T>& type) {
  return type.template Field<float>("Vertical", &T::Vertical)
      .template Field<float>("Horizontal", &T::Horizontal)
      .template Field<float>("VerticalMassShift", &T::VerticalMassShift)
      .template Field<float>("HorizontalMassShift", &T::HorizontalMassShift)
      .template Field<bool>("rearBrakeOn", &T::rearBrakeOn)
      .template Field<bool>("restartBike", &T::restartBike)
      .template Field<bool>("fullRestartBike", &T::fullRestartBike)
      .template Field<bool>("reverse", &T::reverse);
}

}  // namespace crash
