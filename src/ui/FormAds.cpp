#include "ui/FormAds.h"

#include "ads/AdComponent.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseService.h"

namespace crash {

void FormAds::ShowInterstitialAd() {
  if (AdComponent* ad = AdComponent::Instance()) ad->ShowInterstitialAd({});
}

void FormAds::ShowRewardedVideoAd(const std::string& reward) {
  AdComponent* ad = AdComponent::Instance();
  if (!ad) return Log::Warning("No advertising service: the video for the reward \"" + reward + "\" cannot be shown");
  ad->ShowRewardedVideoAd({reward});
}

void FormAds::ContactCustomerService() {
  if (AdComponent* ad = AdComponent::Instance()) ad->ContactCustomerService({});
}

void FormAds::PrivacyPolicy() {
  if (AdComponent* ad = AdComponent::Instance()) ad->PrivacyPolicy({});
}

void FormAds::Quit() {
  if (AdComponent* ad = AdComponent::Instance()) ad->Quit();
  else GameEntry::Base().RequestShutdown(ShutdownType::Quit);
}

}  // namespace crash
