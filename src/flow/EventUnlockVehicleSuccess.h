#pragma once

#include <string>

#include "platform/framework/GameEventArgs.h"

namespace crash {

/// A rewarded video has been watched: the reward of that name is granted; for "Bike", "Car",
/// "FlyChair" and "MotorBike" that vehicle is now unlocked.
class EventUnlockVehicleSuccess final : public GameEventArgsOf<EventUnlockVehicleSuccess> {
 public:
  /// The name of the granted reward, as the native layer sent it.
  std::string m_vehivleName;

  void Fill(std::string vehicleName) { m_vehivleName = std::move(vehicleName); }

  /// Keeps the name: a pooled instance still holds its last name until the next Fill, which
  /// every fire site calls before firing.
  void Clear() override {}
};

}  // namespace crash
