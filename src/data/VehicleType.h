#pragma once
// The stored vehicle choice ("VehicleType" in the settings store, as its number); the names and
// entities that go with each are in data/VehicleTable.h.

namespace crash {

enum class VehicleType : int {
  Bicycle = 0,
  Car = 1,
  RocketChair = 2,
  MotorBike = 3,
};

}  // namespace crash
