#pragma once
// The bicycle's stunts: the names the stunt controls play them by (pedalControls) and the rider
// animation trigger of each; handed to the rider kit, which knows no stunt of its own.

#include <vector>

#include "platform/kits/BicycleRider.h"

namespace crash {

inline const std::vector<RiderStunt>& BikeStunts() {
  static const std::vector<RiderStunt> stunts{
      {"bannyhope", "bunnyHop"}, {"manual", "manual"}, {"backflip360", "backflip360"}, {"rightflip180", "rightflip180"}};
  return stunts;
}

}  // namespace crash
