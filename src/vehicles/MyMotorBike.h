#pragma once
// The entity logic of the motorbike: shown in the entity group "MyMotorBike" for one ride, hidden when
// the ride ends (see VehicleEntity).

#include "vehicles/VehicleEntity.h"

namespace crash {

class MyMotorBike final : public VehicleEntity {};

}  // namespace crash
