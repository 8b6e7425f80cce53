// The one vehicle table: every name the game accepts and every entity it shows come from it, so
// it must agree with the committed templates and with VehicleType's numbers.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "data/VehicleTable.h"

namespace crash {
namespace {

TEST(VehicleTable, EachVehicleHasItsTemplateAndItsOwnNumberNameAndEntity) {
  std::set<std::string_view> names, entities;
  for (std::size_t i = 0; i < Vehicles::All.size(); ++i) {
    const VehicleInfo& vehicle = Vehicles::All[i];
    EXPECT_EQ(static_cast<std::size_t>(vehicle.Type), i) << vehicle.Name;
    EXPECT_TRUE(names.insert(vehicle.Name).second) << vehicle.Name;
    EXPECT_TRUE(entities.insert(vehicle.Entity).second) << vehicle.Entity;
    const std::filesystem::path asset =
        std::filesystem::path(CRASHLINE_ASSETS_DIR) / "GameMain" / "Entities" / (std::string(vehicle.Entity) + ".tmpl");
    EXPECT_TRUE(std::filesystem::is_regular_file(asset)) << asset;
  }
  EXPECT_EQ(Vehicles::MotorBike.Type, VehicleType::MotorBike);
}

TEST(VehicleTable, FindsAVehicleByItsExactNameOnly) {
  for (const VehicleInfo& vehicle : Vehicles::All) EXPECT_EQ(Vehicles::Find(vehicle.Name), &vehicle);
  for (const char* other : {"", "bike", "MyBike", "Boat", "Bike "}) EXPECT_EQ(Vehicles::Find(other), nullptr) << other;
  EXPECT_EQ(Vehicles::NameList(), "Bike, Car, FlyChair or MotorBike");
}

}  // namespace
}  // namespace crash
