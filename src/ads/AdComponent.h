#pragma once
// The advertising service: forms ask it for advertisements and native pages, and it forwards
// each request to the platform bridge that Init chose (PlatformAndroid, unless the build is
// for Ios, which has none: the operations then return false, 0 or the unspecified language
// without calling anything). In simulated-reward mode it also grants the reward of a rewarded
// video, banner or full-screen advertisement itself, before the request returns.
//
// A component on the game's root object, registered with GameEntry as its Ad service (forms
// reach it through GameEntry::Ad(), the ads code through AdComponent::Instance()). Its first six fields are the build's
// configuration. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AppPlatform.h"
#include "ads/GamePlatform.h"
#include "ads/IPlatform.h"
#include "flow/AdvertisingService.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class NativeMsgReceiver;

class AdComponent final : public Component, public AdvertisingService {
 public:
  /// GameEntry's Ad service as this component, or null while none is registered.
  static AdComponent* Instance();

  bool IsWhitePackage() const { return m_IsWhitePackage; }
  void SetIsWhitePackage(bool value) { m_IsWhitePackage = value; }
  AppPlatform CurrentAppPlatform() const { return m_CurrentPlatformType; }
  /// Logs "设置当前发布平台为：<name>".
  void SetCurrentAppPlatform(AppPlatform value);
  GamePlatform CurrentGamePlatformType() const { return m_CurrentGamePlatformType; }
  void SetCurrentGamePlatformType(GamePlatform value) { m_CurrentGamePlatformType = value; }
  bool SimulatedRewards() const { return m_SimulatedRewards; }
  void SetSimulatedRewards(bool value) { m_SimulatedRewards = value; }
  /// Whether video badges (VideoIcon) are shown.
  bool RewardIconEnable() const { return m_RewardIconEnable; }
  void SetRewardIconEnable(bool value) { m_RewardIconEnable = value; }
  /// Logs "NeedMute:<value>".
  bool IsNeedMuteSound() const;
  void SetIsNeedMuteSound(bool value) { m_IsNeedMuteSound = value; }

  /// The bridge Init chose; null before Init and for Ios.
  IPlatform* CurrentGamePlatform() const { return m_CurrentGamePlatform.get(); }
  /// The receiver Init made sure of; when it has gone, any receiver in the loaded scenes (or null).
  NativeMsgReceiver* GetNativeMsgReceiver();

  /// Start-up, once the language is applied: logs the configuration, chooses the bridge, makes
  /// sure one NativeMsgReceiver exists (on the framework's root object unless a loaded scene
  /// has one) and reads the app type once.
  void Init() override;
  void RequestInterstitial() override { ShowInterstitialAd({}); }
  void RequestRewardedVideo(const std::string& reward) override { ShowRewardedVideoAd({reward}); }
  void OpenCustomerService() override { ContactCustomerService({}); }
  void OpenPrivacyPolicy() override { PrivacyPolicy({}); }
  void RequestQuit() override { Quit(); }

  // Forwarding operations: each returns the bridge's result unchanged.
  /// Then, in simulated-reward mode, the receiver's OnRewardedVideoAdSuccess with args[0]'s text.
  bool ShowRewardedVideoAd(const NativeArguments& args);
  bool ShowInterstitialAd(const NativeArguments& args);
  /// Then, in simulated-reward mode, the receiver's OnBannerAdSuccess.
  bool ShowBannerAd(const NativeArguments& args);
  /// Then, in simulated-reward mode, the receiver's OnFullScreeAdSuccess.
  bool ShowFullScreenAd(const NativeArguments& args);
  bool MoreWonderful(const NativeArguments& args);
  bool PrivacyPolicy(const NativeArguments& args);
  bool ContactCustomerService(const NativeArguments& args);
  std::int32_t GetAppType();
  /// Both: the app type is −1.
  bool IsSea();
  bool IsOverseas();
  bool AllowVantorQuit();
  Language GetAppLanguage();
  /// Passes the localization service's current language as a number.
  bool Quit();

 private:
  using ShowOperation = bool (IPlatform::*)(const NativeArguments&);
  using RewardEntry = void (NativeMsgReceiver::*)(const std::string&);

  /// The bridge's `show`, or false (logged) without a bridge.
  bool Forward(ShowOperation show, std::string_view name, const NativeArguments& args);
  /// In simulated-reward mode, the receiver's `entry` with args[0]'s text ("" for none).
  void GrantSimulated(const NativeArguments& args, RewardEntry entry);
  void EnsureNativeMsgReceiver();

  bool m_IsWhitePackage = true;
  AppPlatform m_CurrentPlatformType = AppPlatform::Android;
  GamePlatform m_CurrentGamePlatformType = GamePlatform::Hw;
  bool m_SimulatedRewards = false;
  bool m_RewardIconEnable = false;
  bool m_IsNeedMuteSound = false;
  std::unique_ptr<IPlatform> m_CurrentGamePlatform;
  /// The receiver's object; the receiver is looked up again on it, so a destroyed one is never used.
  ObjectId m_NativeMsgReceiver = 0;
};

}  // namespace crash
