#pragma once
// The stored vehicle choice ("VehicleType" in the settings store, as its number).

namespace crash {

enum class VehicleType : int {
  Bicycle = 0,
  Car = 1,
  RocketChair = 2,
};

}  // namespace crash
