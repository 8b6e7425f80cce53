/*
 * Turns two input axes into a frame-rate independent step; normalising makes a half-pushed axis
 * move as fast as a full one.
 */
#include "vehicles/BikeController.h"

#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace crash {

void BikeController::Update() {
  World& world = GetWorld();
  const Input& input = world.GetInput();
  const Vec3 direction = Vec3{input.GetAxis("Horizontal"), 0, input.GetAxis("Vertical")}.Normalized();
  GetNode().Translate(direction * speed * world.GetTime().DeltaTime());
}

}  // namespace crash
