#pragma once
// The bicycle's control record on the scene object "gameScenario": the bicycle kit's stick and
// keyboard write it; the kit's bicycle and rider and the game's pedalControls read it. The game
// reads only Vertical (above 0: pedalling) and Horizontal (steering, -1..1).

#include "platform/kits/BicycleControlHub.h"

namespace crash {

class controlHub final : public BicycleControlHub {};

}  // namespace crash
