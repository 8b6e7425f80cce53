/*
 * Carries out each platform operation as a call by name on the current native activity. Guarded is
 * the common path: it fetches the activity, runs the given lambda and turns an exception into a
 * logged warning and an empty optional, which each operation replaces with its own fallback value.
 * The show operations reach it through CallVoid. Quit first consults AllowVantorQuit to choose
 * between ending the application here and asking the native side; only the app type is remembered
 * between calls.
 */
#include "ads/PlatformAndroid.h"

#include <charconv>
#include <exception>

#include "data/Constant.h"
#include "data/EnumUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/native/NativeActivity.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeCallError.h"

namespace crash {
namespace {

using Name = Constant::AdMethodName;

// A NativeArgument that is not a string is read as a 32-bit integer; std::get would throw for
// another alternative.
std::string TextOf(const NativeArgument& argument) {
  if (const std::string* text = std::get_if<std::string>(&argument)) return *text;
  return std::to_string(std::get<std::int32_t>(argument));
}

/// A decimal whole number (sign allowed, blanks around it ignored) that fits 32 bits.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a leading minus but no plus, so the plus is dropped first: " +5 "
  // gives 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text: "1.5" stops at the point and gives nothing. 2147483648
  // fails through the error code, as it exceeds 32 bits.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

PlatformAndroid::PlatformAndroid(const Time& time, std::function<void()> quitApplication)
    : m_Time(time), m_QuitApplication(std::move(quitApplication)) {}

std::string PlatformAndroid::ArgumentsText(const NativeArguments& args) {
  if (args.empty()) return "空";
  std::string text;
  for (const NativeArgument& argument : args) text += TextOf(argument) + ";";
  return text;
}

// T appears only in the return type, so callers must name it; Call is deduced.
template <class T, class Call>
std::optional<T> PlatformAndroid::Guarded(std::string_view method, const NativeArguments& shownArgs, Call&& call) {
  try {
    NativeActivity* activity = NativeBridge::CurrentActivity();
    // Thrown inside the try so that a missing activity ends in the same warning as a failing call.
    // Lambdas passed as `call` can report bad input in the same way.
    if (!activity) throw NativeCallError("no current activity");
    return call(*activity);
  } catch (const std::exception& error) {
    Log::Warning("调用Android层参数为【" + ArgumentsText(shownArgs) + "】的方法【" + std::string(method) + "】时发生错误：" +
                 error.what());
    return std::nullopt;
  }
}

bool PlatformAndroid::CallVoid(std::string_view method, const NativeArguments& args) {
  return Guarded<bool>(method, args, [&](NativeActivity& activity) {
           activity.CallVoid(std::string(method), args);
           return true;
         })
      .value_or(false);
}

bool PlatformAndroid::AllowVantorQuit() {
  // A failed call falls back to 0, the same value as a native yes, so the result is then true.
  const std::int32_t value = Guarded<std::int32_t>(Name::AllowVantorQuit, {}, [](NativeActivity& activity) {
                               return activity.CallInt(std::string(Name::AllowVantorQuit), {});
                             }).value_or(0);
  const bool allowed = value == 0;
  Log::Info(std::string("允许Vantor退出？：") + (allowed ? "True" : "False") + "，返回值为：" + std::to_string(value));
  return allowed;
}

std::int32_t PlatformAndroid::GetAppType(const NativeArguments& args) {
  // At exactly 30 s the native layer is still asked. Each query replaces the stored value, even
  // with the 0 of a failure: "-1" at 10 s and a failed call at 20 s leave 0 for good if nothing
  // asks again before the limit. Without an early query the initial 0 is returned.
  if (m_Time.UnscaledTime() > kAppTypeQuerySeconds) return m_AppType;
  m_AppType = Guarded<std::int32_t>(Name::GetAppType, args, [](NativeActivity& activity) {
                // The native method gets an empty list; `args` appears only in the warning. The
                // answer arrives as text, hence the parsing.
                const std::string answer = activity.CallString(std::string(Name::GetAppType), {});
                if (std::optional<std::int32_t> appType = ParseWholeNumber(answer)) return *appType;
                throw NativeCallError("the answer \"" + answer + "\" is not a whole number");
              }).value_or(0);
  return m_AppType;
}

bool PlatformAndroid::ShowRewardedVideoAd(const NativeArguments& args) { return CallVoid(Name::ShowRewardedVideoAd, args); }
bool PlatformAndroid::ShowBannerAd(const NativeArguments& args) { return CallVoid(Name::ShowBannerAd, args); }
bool PlatformAndroid::ShowInterstitialAd(const NativeArguments& args) { return CallVoid(Name::ShowInterstitialAd, args); }
bool PlatformAndroid::ShowFullScreenAd(const NativeArguments& args) { return CallVoid(Name::ShowFullScreenAd, args); }
bool PlatformAndroid::MoreWonderful(const NativeArguments& args) { return CallVoid(Name::MoreWonderful, args); }
bool PlatformAndroid::PrivacyPolicy(const NativeArguments& args) { return CallVoid(Name::PrivacyPolicy, args); }
bool PlatformAndroid::ContactCustomerService(const NativeArguments& args) {
  return CallVoid(Name::ContactCustomerService, args);
}

Language PlatformAndroid::GetAppLanguage(const NativeArguments& args) {
  // Here `args` does reach the native method, unlike in GetAppType.
  const std::int32_t number = Guarded<std::int32_t>(Name::GetAppLanguage, args, [&](NativeActivity& activity) {
                                return activity.CallInt(std::string(Name::GetAppLanguage), args);
                              }).value_or(0);
  return EnumUtility::IntConvertToEnum<Language>(number);
}

bool PlatformAndroid::Quit(const NativeArguments& args) {
  // Since a failed query counts as permission, the game can still end itself when there is no
  // activity to ask.
  if (AllowVantorQuit()) {
    // The test avoids the exception an empty std::function throws; the result is true either way.
    if (m_QuitApplication) m_QuitApplication();
    return true;
  }
  return Guarded<bool>(Name::Quit, args, [&](NativeActivity& activity) {
           NativeArguments language;
           if (!args.empty()) {
             // get_if gives null when the element holds text, and the throw then makes Quit return
             // false without calling the native method. Elements after the first are dropped: {14,
             // "a"} passes just 14, and an empty list stays empty.
             const std::int32_t* number = std::get_if<std::int32_t>(&args.front());
             if (!number) throw NativeCallError("the first parameter must be a 32-bit number");
             language.push_back(*number);
           }
           activity.CallVoid(std::string(Name::Quit), language);
           return true;
         })
      .value_or(false);
}

}  // namespace crash
