#pragma once
// The bridge that calls the native activity's methods by name (Constant::AdMethodName) through
// the Java bridge: the activity is NativeBridge's current one, fetched afresh for every call
// (on desktop, DesktopNativeLayer). Each element of `args` is passed as a parameter, in order.
//
// A call that fails (no activity, no such method, a wrong parameter type, an exception inside
// the native method) is caught and logged as the warning
//   "调用Android层参数为【<args>】的方法【<method>】时发生错误：<why>"
// where <args> is each element's text followed by ";" ("Revive;"), or "空" for none; the
// operation then returns false, 0 or the unspecified language.
//
// GetAppType asks the native layer while at most 30 s of real time have passed since the
// application started, and keeps the last answer (0 when the call or the parsing failed) for
// every later call. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "ads/AppPlatformBase.h"

namespace crash {

class NativeActivity;
class Time;

class PlatformAndroid final : public AppPlatformBase {
 public:
  /// How long GetAppType asks the native layer, in seconds of real time since the start.
  static constexpr double kAppTypeQuerySeconds = 30;

  /// `time`: the world's clock, whose unscaled time is the real time since the start; it
  /// outlives the bridge. `quitApplication` ends the game's own application.
  PlatformAndroid(const Time& time, std::function<void()> quitApplication);

  /// The argument list as the failure warning shows it: "Revive;", "14;a;" or "空".
  static std::string ArgumentsText(const NativeArguments& args);

  bool AllowVantorQuit() override;
  std::int32_t GetAppType(const NativeArguments& args) override;
  bool ShowRewardedVideoAd(const NativeArguments& args) override;
  bool ShowBannerAd(const NativeArguments& args) override;
  bool ShowInterstitialAd(const NativeArguments& args) override;
  bool ShowFullScreenAd(const NativeArguments& args) override;
  bool MoreWonderful(const NativeArguments& args) override;
  bool PrivacyPolicy(const NativeArguments& args) override;
  bool ContactCustomerService(const NativeArguments& args) override;
  Language GetAppLanguage(const NativeArguments& args) override;
  /// Ends the application itself when AllowVantorQuit, else calls the native "Quit" with the
  /// first element of `args`, which must be a 32-bit number (the language).
  bool Quit(const NativeArguments& args) override;

 private:
  /// Runs `call` on the current activity; nothing, with the warning above, when it fails.
  /// `shownArgs` are the arguments the warning names.
  template <class T, class Call>
  std::optional<T> Guarded(std::string_view method, const NativeArguments& shownArgs, Call&& call);
  /// A native method without a return: true when the call went through.
  bool CallVoid(std::string_view method, const NativeArguments& args);

  const Time& m_Time;
  std::function<void()> m_QuitApplication;
  std::int32_t m_AppType = 0;
};

}  // namespace crash
