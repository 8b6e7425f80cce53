/*
 * Forwards the forms' requests to the advertising service, fetching it anew on each call and
 * testing it for null.
 */
#include "ui/FormAds.h"

#include "flow/AdvertisingService.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/BaseService.h"

namespace crash {

void FormAds::ShowInterstitialAd() {
  if (AdvertisingService* ad = GameEntry::Ad()) ad->RequestInterstitial();
}

void FormAds::ShowRewardedVideoAd(const std::string& reward) {
  AdvertisingService* ad = GameEntry::Ad();
  // The one request whose absence is logged, with the reward's name.
  if (!ad) return Log::Warning("No advertising service: the video for the reward \"" + reward + "\" cannot be shown");
  ad->RequestRewardedVideo(reward);
}

void FormAds::ContactCustomerService() {
  if (AdvertisingService* ad = GameEntry::Ad()) ad->OpenCustomerService();
}

void FormAds::PrivacyPolicy() {
  if (AdvertisingService* ad = GameEntry::Ad()) ad->OpenPrivacyPolicy();
}

void FormAds::Quit() {
  // Quitting has to work without the service too, so the request then goes straight to the base
  // service.
  if (AdvertisingService* ad = GameEntry::Ad()) ad->RequestQuit();
  else GameEntry::Base().RequestShutdown(ShutdownType::Quit);
}

}  // namespace crash
