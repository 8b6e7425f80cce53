/*
 * Copies the stick widget's offset into direction, then hands it to the survival game's current
 * car within the same physics step.
 */
#include "vehicles/JoystickController.h"

#include "data/Entity.h"
#include "flow/SurvivalGame.h"
#include "platform/kits/VirtualJoystick.h"
#include "vehicles/CarController.h"

namespace crash {

void JoystickController::FixedUpdate() {
  const VirtualJoystick* stick = Object().GetComponent<VirtualJoystick>();
  // Without a widget the offset is zero, and the car still gets its Move(0, 0) each step.
  const Vec2 knob = stick ? stick->Direction() : Vec2{};
  direction = {knob.x, 0, knob.y};
  Entity* car = SurvivalGame::car();
  CarController* controller = car ? car->GetComponent<CarController>() : nullptr;
  if (controller) controller->Move(direction.x, direction.z);
}

}  // namespace crash
