#pragma once
// The entity logic of the flying chair: shown in the entity group "FlyChair" for one ride, hidden when
// the ride ends (see VehicleEntity).

#include "vehicles/VehicleEntity.h"

namespace crash {

class FlyChair final : public VehicleEntity {};

}  // namespace crash
