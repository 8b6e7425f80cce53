/*
 * Eases the steer towards the stick, then turns the gap between wanted and actual sideways speed
 * into a capped acceleration.
 */
#include "vehicles/MotorBikeSteering.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace crash {

float MotorBikeSteering::BuildAccel(float forwardSpeed) {
  // Works on the speed's size, so reversing counts alike: at 9 m/s t is 0.5 and the result 10.
  const float t = Clamp01((std::fabs(forwardSpeed) - kSlowSpeed) / (kFastSpeed - kSlowSpeed));
  return kSlowAccel + (kFastAccel - kSlowAccel) * t;
}

float MotorBikeSteering::Step(float stickSide, float forwardSpeed, float sideSpeed, float seconds) {
  const float step = kRate * seconds;
  m_Steer += Clamp(stickSide - m_Steer, -step, step);
  const float wanted = m_Steer * kSideSpeed;
  // Sliding at -3 with 7 wanted is not building but gripping: (7 + 3) * 4 = 40, cut to 15.
  const bool building = std::fabs(wanted) > std::fabs(sideSpeed) && wanted * sideSpeed >= 0;
  const float cap = building ? BuildAccel(forwardSpeed) : kGripAccel;
  return Clamp((wanted - sideSpeed) * kResponse, -cap, cap);
}

}  // namespace crash
