#pragma once
// The game's vehicles, written once: the name a ride is chosen by (the "Vehicle" data-node value,
// --start, input scripts, rewarded videos, the vehicle list) and the entity that rides it (its
// template Entities/<Entity>.tmpl, its entity group and its logic class).

#include <array>
#include <string>
#include <string_view>

#include "data/VehicleType.h"

namespace crash {

struct VehicleInfo {
  VehicleType Type;
  std::string_view Name;    // "Bike"
  std::string_view Entity;  // "MyBike"
};

namespace Vehicles {

inline constexpr VehicleInfo Bike{VehicleType::Bicycle, "Bike", "MyBike"};
inline constexpr VehicleInfo Car{VehicleType::Car, "Car", "MyCar"};
inline constexpr VehicleInfo FlyChair{VehicleType::RocketChair, "FlyChair", "FlyChair"};
inline constexpr VehicleInfo MotorBike{VehicleType::MotorBike, "MotorBike", "MyMotorBike"};

/// Every vehicle, in the order of their `VehicleType` numbers.
inline constexpr std::array<VehicleInfo, 4> All{Bike, Car, FlyChair, MotorBike};

/// The vehicle called `name`, or nullptr when there is none.
constexpr const VehicleInfo* Find(std::string_view name) {
  for (const VehicleInfo& vehicle : All)
    if (vehicle.Name == name) return &vehicle;
  return nullptr;
}

/// "Bike, Car, FlyChair or MotorBike": the names for a message about a wrong one.
inline std::string NameList() {
  std::string list;
  for (std::size_t i = 0; i < All.size(); ++i) {
    if (i > 0) list += i + 1 == All.size() ? " or " : ", ";
    list += All[i].Name;
  }
  return list;
}

}  // namespace Vehicles
}  // namespace crash
