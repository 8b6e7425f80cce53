#pragma once
// The bridge to the phone's native layer: advertisements, native pages, the app type and
// language, and quitting. Each operation passes `args` to the native method as its parameter
// list. A failed native call never reaches the caller: it is logged as a warning and reported
// as false, 0 or the unspecified language. Main thread only.

#include <cstdint>

#include "platform/framework/Language.h"
#include "platform/native/NativeValue.h"

namespace crash {

class IPlatform {
 public:
  virtual ~IPlatform() = default;

  /// Whether the game may end itself (the native layer answered 0).
  virtual bool AllowVantorQuit() = 0;
  /// The edition: −1 overseas.
  virtual std::int32_t GetAppType(const NativeArguments& args) = 0;
  // The show operations: true when the native call went through.
  virtual bool ShowRewardedVideoAd(const NativeArguments& args) = 0;
  virtual bool ShowBannerAd(const NativeArguments& args) = 0;
  virtual bool ShowInterstitialAd(const NativeArguments& args) = 0;
  virtual bool ShowFullScreenAd(const NativeArguments& args) = 0;
  virtual bool MoreWonderful(const NativeArguments& args) = 0;
  virtual bool PrivacyPolicy(const NativeArguments& args) = 0;
  virtual bool ContactCustomerService(const NativeArguments& args) = 0;
  virtual Language GetAppLanguage(const NativeArguments& args) = 0;
  virtual bool Quit(const NativeArguments& args) = 0;
};

}  // namespace crash
