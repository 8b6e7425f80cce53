/*
 * Passes advertising requests to one platform bridge through pointers to IPlatform members, and
 * can follow three of them with a locally granted reward. Init has to run first: until it creates
 * the bridge, a request just logs and returns its fallback. The methods share the bridge and the
 * id of the receiver's scene object; changing the app platform after Init leaves the bridge as it
 * was. Rewards take a separate path, from GrantSimulated to a receiver found in the world.
 */
#include "ads/AdComponent.h"

#include <string_view>

#include "ads/NativeMsgReceiver.h"
#include "ads/PlatformAndroid.h"
#include "data/EnumUtility.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/ClassName.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/LocalizationService.h"

namespace crash {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

/// Without a bridge the operation does nothing: the build has no native layer to ask.
bool NoBridge(std::string_view operation) {
  Log::Info("AdComponent: no platform bridge; " + std::string(operation) + " does nothing");
  return false;
}

// Handed to PlatformAndroid as its quit callback; the readiness test keeps a call from reaching
// GameEntry::Base() while GameEntry is not ready.
void QuitApplication() {
  if (GameEntry::IsReady()) GameEntry::Base().RequestShutdown(ShutdownType::Quit);
}

}  // namespace

// The cast also gives null when the registered service is some other AdvertisingService
// implementation.
AdComponent* AdComponent::Instance() { return dynamic_cast<AdComponent*>(GameEntry::Ad()); }

void AdComponent::SetCurrentAppPlatform(AppPlatform value) {
  m_CurrentPlatformType = value;
  Log::Info("设置当前发布平台为：" + AppPlatformName(value));
}

bool AdComponent::IsNeedMuteSound() const {
  Log::Info(std::string("NeedMute:") + BoolText(m_IsNeedMuteSound));
  return m_IsNeedMuteSound;
}

NativeMsgReceiver* AdComponent::GetNativeMsgReceiver() {
  // Keeping an id instead of a pointer lets the object die between calls. One already marked for
  // destruction counts as gone, and the world search below then replaces the cached id, with 0
  // meaning none.
  SceneObject* stored = m_NativeMsgReceiver ? GetWorld().FindObject(m_NativeMsgReceiver) : nullptr;
  if (stored && !stored->IsDestroyRequested())
    if (NativeMsgReceiver* receiver = stored->GetComponent<NativeMsgReceiver>()) return receiver;
  NativeMsgReceiver* found = GetWorld().FindObjectOfType<NativeMsgReceiver>();
  m_NativeMsgReceiver = found ? found->Object().Id() : 0;
  return found;
}

void AdComponent::Init() {
  Log::Info(std::string("白包：") + BoolText(m_IsWhitePackage));
  Log::Info(std::string("模拟发送奖励：") + BoolText(m_SimulatedRewards));
  Log::Info("当前游戏发布平台：" + AppPlatformName(m_CurrentPlatformType));
  Log::Info("当前游戏运营平台：" + GamePlatformName(m_CurrentGamePlatformType));
  // Every value but Ios, Pc included, gets PlatformAndroid. This must come before GetAppType
  // below, which would otherwise find no bridge.
  if (m_CurrentPlatformType == AppPlatform::Ios) m_CurrentGamePlatform.reset();
  else m_CurrentGamePlatform = std::make_unique<PlatformAndroid>(GetWorld().GetTime(), &QuitApplication);
  EnsureNativeMsgReceiver();
  GetAppType();
}

void AdComponent::EnsureNativeMsgReceiver() {
  NativeMsgReceiver* receiver = GetWorld().FindObjectOfType<NativeMsgReceiver>();
  if (receiver) {
    Log::Info("已有" + ReadableClassName(typeid(*receiver)) + ",无需再次添加.");
  } else if (SceneObject* root = GetWorld().Find(FrameworkRoot::kRootObjectName)) {
    receiver = root->AddComponent<NativeMsgReceiver>();
    Log::Info("已将" + ReadableClassName(typeid(*receiver)) + "添加到" + root->Name() + "上.");
  } else {
    Log::Warning(std::string("AdComponent: no scene object \"") + FrameworkRoot::kRootObjectName +
                 "\" to carry the NativeMsgReceiver; rewards from the native layer cannot arrive");
  }
  // With 0 stored here, GetNativeMsgReceiver searches the world on each call until a receiver
  // turns up.
  m_NativeMsgReceiver = receiver ? receiver->Object().Id() : 0;
}

bool AdComponent::Forward(ShowOperation show, std::string_view name, const NativeArguments& args) {
  return m_CurrentGamePlatform ? (m_CurrentGamePlatform.get()->*show)(args) : NoBridge(name);
}

void AdComponent::GrantSimulated(const NativeArguments& args, RewardEntry entry) {
  if (!m_SimulatedRewards) return;
  std::string reward;
  if (!args.empty()) {
    // Only the first argument counts, as a string or a 32-bit integer: {"coins"} grants "coins",
    // {7} grants "7", and an empty list leaves the reward "".
    const std::string* text = std::get_if<std::string>(&args.front());
    reward = text ? *text : std::to_string(std::get<std::int32_t>(args.front()));
  }
  NativeMsgReceiver* receiver = GetNativeMsgReceiver();
  if (!receiver) {
    Log::Warning("AdComponent: no NativeMsgReceiver; the simulated reward \"" + reward + "\" is not granted");
    return;
  }
  (receiver->*entry)(reward);
}

bool AdComponent::ShowRewardedVideoAd(const NativeArguments& args) {
  // The bridge is called first and its result kept aside, so the simulated reward is granted even
  // when the bridge returned false.
  const bool result = Forward(&IPlatform::ShowRewardedVideoAd, "ShowRewardedVideoAd", args);
  GrantSimulated(args, &NativeMsgReceiver::OnRewardedVideoAdSuccess);
  return result;
}

bool AdComponent::ShowBannerAd(const NativeArguments& args) {
  const bool result = Forward(&IPlatform::ShowBannerAd, "ShowBannerAd", args);
  GrantSimulated(args, &NativeMsgReceiver::OnBannerAdSuccess);
  return result;
}

bool AdComponent::ShowFullScreenAd(const NativeArguments& args) {
  const bool result = Forward(&IPlatform::ShowFullScreenAd, "ShowFullScreenAd", args);
  GrantSimulated(args, &NativeMsgReceiver::OnFullScreeAdSuccess);
  return result;
}

bool AdComponent::ShowInterstitialAd(const NativeArguments& args) {
  return Forward(&IPlatform::ShowInterstitialAd, "ShowInterstitialAd", args);
}

bool AdComponent::MoreWonderful(const NativeArguments& args) { return Forward(&IPlatform::MoreWonderful, "MoreWonderful", args); }

bool AdComponent::PrivacyPolicy(const NativeArguments& args) { return Forward(&IPlatform::PrivacyPolicy, "PrivacyPolicy", args); }

bool AdComponent::ContactCustomerService(const NativeArguments& args) {
  return Forward(&IPlatform::ContactCustomerService, "ContactCustomerService", args);
}

std::int32_t AdComponent::GetAppType() {
  // NoBridge's false converts to 0, so IsSea and IsOverseas, which test for -1, are false without
  // a bridge.
  return m_CurrentGamePlatform ? m_CurrentGamePlatform->GetAppType({}) : NoBridge("GetAppType");
}

bool AdComponent::IsSea() { return GetAppType() == -1; }

bool AdComponent::IsOverseas() { return GetAppType() == -1; }

bool AdComponent::AllowVantorQuit() {
  return m_CurrentGamePlatform ? m_CurrentGamePlatform->AllowVantorQuit() : NoBridge("AllowVantorQuit");
}

Language AdComponent::GetAppLanguage() {
  if (!m_CurrentGamePlatform) {
    NoBridge("GetAppLanguage");
    return Language::Unspecified;
  }
  return m_CurrentGamePlatform->GetAppLanguage({});
}

bool AdComponent::Quit() {
  // Returning early leaves the localization service untouched when no bridge can receive the
  // language.
  if (!m_CurrentGamePlatform) return NoBridge("Quit");
  return m_CurrentGamePlatform->Quit({EnumUtility::EnumConvertToInt(GameEntry::Localization().CurrentLanguage())});
}

}  // namespace crash
