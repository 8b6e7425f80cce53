#pragma once
// What the forms ask of the advertising service (AdComponent): interstitials between screens,
// rewarded videos for a revive or a vehicle, and the native contact and privacy pages. A game
// assembled without the service shows none of them and goes on; a rewarded video that cannot be
// asked for says so in the log, since the player then gets no reward. Main thread only.

#include <string>

namespace crash {

class FormAds {
 public:
  static void ShowInterstitialAd();
  /// Asks for the video whose reward is `reward` ("Revive", "Bike", "FlyChair" ...).
  static void ShowRewardedVideoAd(const std::string& reward);
  static void ContactCustomerService();
  static void PrivacyPolicy();
};

}  // namespace crash
