/*
 * Turns by rate times frame time: 50 degrees per second over 0.02 s is 1 degree.
 */
#include "levels/Gear.h"

#include "platform/engine/World.h"

namespace crash {

void Gear::Update() { GetNode().Rotate({0, 0, rotateSpeed * GetWorld().GetTime().DeltaTime()}); }

}  // namespace crash
