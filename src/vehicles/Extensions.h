#pragma once
// A holder of a vehicle choice; nothing in the game makes one.

#include "data/PlayerData.h"

namespace crash {

class Extensions {
 public:
  PlayerData::VehicleType currentVehicle = PlayerData::VehicleType::Bicycle;

  void GetCurrentType(PlayerData::VehicleType type) { currentVehicle = type; }
};

}  // namespace crash
