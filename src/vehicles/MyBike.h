#pragma once
// The entity logic of the bicycle: shown in the entity group "MyBike" for one ride, hidden when
// the ride ends (see VehicleEntity).

#include "vehicles/VehicleEntity.h"

namespace crash {

class MyBike final : public VehicleEntity {};

}  // namespace crash
