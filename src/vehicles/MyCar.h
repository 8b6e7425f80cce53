#pragma once
// The entity logic of the car: shown in the entity group "MyCar" for one ride, hidden when
// the ride ends (see VehicleEntity). The game mode makes the "Sound" group quieter for the
// car's ride; hiding the car gives the player's own volume back.

#include "vehicles/VehicleEntity.h"

namespace crash {

class MyCar final : public VehicleEntity {
 protected:
  void OnHide(bool isShutdown, const void* userData) override;
};

}  // namespace crash
