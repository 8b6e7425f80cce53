#pragma once
// The entity logic of the car: shown in the entity group "MyCar" for one ride, hidden when
// the ride ends (see VehicleEntity).

#include "vehicles/VehicleEntity.h"

namespace crash {

class MyCar final : public VehicleEntity {};

}  // namespace crash
