#pragma once
// What the forms ask of the advertising service (AdComponent): interstitials between screens,
// rewarded videos for a revive or a vehicle, the native contact and privacy pages, and quitting. A game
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
  /// Ends the application through the platform (which may ask its native layer first); a game
  /// assembled without the service ends at once.
  static void Quit();
};

}  // namespace crash
