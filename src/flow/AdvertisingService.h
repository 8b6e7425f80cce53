#pragma once
// What the game above the ads code needs of the advertising component: its initialisation once
// the language is known (the start-up procedures), and the requests the forms make. The ads code
// provides the component; until it is registered with GameEntry, GameEntry::Ad() is null and the
// game goes on without advertising.

#include <string>

namespace crash {

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  /// Called by the launch procedure after the language has been applied.
  virtual void Init() = 0;
  /// An advertisement between screens.
  virtual void RequestInterstitial() = 0;
  /// A video whose reward, once watched, is named `reward` ("Revive", a vehicle's name).
  virtual void RequestRewardedVideo(const std::string& reward) = 0;
  /// The native customer-service and privacy-policy pages.
  virtual void OpenCustomerService() = 0;
  virtual void OpenPrivacyPolicy() = 0;
  /// Ends the application through the platform, which may ask its native layer first.
  virtual void RequestQuit() = 0;
};

}  // namespace crash
