/*
 * Answers the native calls of a desktop run from a table of methods looked up by name and Java
 * type descriptor, and draws advertisements and notices on one overlay. An advertisement either
 * gets its answer within the call or becomes the current showing, which EarlyUpdate counts down.
 * The countdown running out and the button both end in Finish, which clears the showing, hides the
 * overlay and posts the outcome message, if there is one. Showing and overlay have to change
 * together, because the overlay holds game time and the keys until it is hidden.
 */
#include "platform/native/desktop/DesktopNativeLayer.h"

#include <cmath>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/TextJoin.h"
#include "platform/engine/World.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeCallError.h"
#include "platform/native/NativeMessageQueue.h"

namespace crash {
namespace {

constexpr const char* kLogPrefix = "Desktop native layer: ";

}  // namespace

DesktopNativeLayer::ShownText DesktopNativeLayer::TitleOf(AdKind kind) {
  switch (kind) {
    case AdKind::RewardedVideo: return {"Native.RewardedVideo", "奖励视频"};
    case AdKind::FullScreen: return {"Native.FullScreenAd", "全屏广告"};
    case AdKind::Banner: return {"Native.BannerAd", "横幅广告"};
    case AdKind::Interstitial: return {"Native.InterstitialAd", "插屏广告"};
  }
  return {"Native.Ad", "广告"};
}

const char* DesktopNativeLayer::SuccessMessageOf(AdKind kind) {
  switch (kind) {
    case AdKind::RewardedVideo: return "OnRewardedVideoAdSuccess";
    case AdKind::FullScreen: return "OnFullScreeAdSuccess";
    case AdKind::Banner: return "OnBannerAdSuccess";
    case AdKind::Interstitial: return nullptr;
  }
  return nullptr;
}

DesktopNativeLayer::DesktopNativeLayer(World& world, DesktopNativeSettings settings)
    : m_Queue(NativeMessageQueue::Of(world)), m_Settings(std::move(settings)), m_Overlay(world) {
  // The table is filled before the bridge learns of this layer, so a call that arrives through the
  // bridge finds its method.
  AddMethods();
  NativeBridge::SetCurrentActivity(this);
}

DesktopNativeLayer::~DesktopNativeLayer() {
  // Another activity may have been made current since; clearing unconditionally would disconnect
  // that one.
  if (NativeBridge::CurrentActivity() == this) NativeBridge::SetCurrentActivity(nullptr);
}

DesktopNativeLayer& DesktopNativeLayer::Install(World& world, DesktopNativeSettings settings) {
  return world.AddService(std::make_unique<DesktopNativeLayer>(world, std::move(settings)), kFrameOrder);
}

void DesktopNativeLayer::AddMethods() {
  AddAdMethod("ShowRewardedVideoAd", AdKind::RewardedVideo);
  AddAdMethod("ShowFullScreenAd", AdKind::FullScreen);
  AddAdMethod("ShowBannerAd", AdKind::Banner);
  AddAdMethod("ShowInterstitialAd", AdKind::Interstitial);
  AddNoticeMethod("ShowContact", {"Native.Contact", "联系客服"}, {"Native.ContactBody", "桌面版暂无在线客服。"});
  AddNoticeMethod("PrivacyPolicy", {"Native.Privacy", "隐私政策"},
                  {"Native.PrivacyBody", "桌面版不收集、不上传任何个人信息，进度只保存在本机。"});
  AddNoticeMethod("MoreWonderful", {"Native.More", "更多精彩"}, {"Native.MoreBody", "更多游戏，敬请期待。"});
  // The three getters read the settings when called, not when registered, so a value changed
  // through a setter shows in the next call.
  m_Methods.push_back({"GetAppType", NativeSignature({}, NativeType::String),
                       [this](const NativeArguments&) { return NativeResult(m_Settings.AppType); }});
  m_Methods.push_back({"AllowVantorQuit", NativeSignature({}, NativeType::Int),
                       [this](const NativeArguments&) { return NativeResult(m_Settings.AllowVantorQuit); }});
  m_Methods.push_back({"GetAppLanguage", NativeSignature({}, NativeType::Int),
                       [this](const NativeArguments&) { return NativeResult(m_Settings.AppLanguage); }});
  // Registers two overloads, "()V" and "(I)V". The 0 is a placeholder: NativeSignature needs an
  // argument of the right type, and the number that is passed in is merely logged.
  for (const NativeArguments& form : {NativeArguments{}, NativeArguments{std::int32_t{0}}}) {
    m_Methods.push_back({"Quit", NativeSignature(form, NativeType::Void), [this](const NativeArguments& arguments) {
                           Log::Info(std::string(kLogPrefix) + "Quit" +
                                     (arguments.empty() ? "" : "(" + std::to_string(std::get<std::int32_t>(arguments[0])) + ")"));
                           if (m_Settings.Quit) m_Settings.Quit();
                           else Log::Warning(std::string(kLogPrefix) + "nothing is set up to end the application");
                           return NativeResult();
                         }});
  }
}

void DesktopNativeLayer::AddAdMethod(const std::string& name, AdKind kind) {
  // With a reward name, or without (an interstitial, or a request that names no reward).
  for (const NativeArguments& form : {NativeArguments{}, NativeArguments{std::string()}}) {
    m_Methods.push_back({name, NativeSignature(form, NativeType::Void), [this, kind](const NativeArguments& arguments) {
                           ShowAd(kind, arguments.empty() ? std::string() : std::get<std::string>(arguments[0]));
                           return NativeResult();
                         }});
  }
}

void DesktopNativeLayer::AddNoticeMethod(const std::string& name, ShownText title, ShownText body) {
  m_Methods.push_back({name, NativeSignature({}, NativeType::Void), [this, title, body](const NativeArguments&) {
                         ShowNotice(title, body);
                         return NativeResult();
                       }});
}

// Name and descriptor must both match exactly. Descriptors of the same name are gathered on the
// way for the error text: asking for Quit with a string gives "no method Quit(Ljava/lang/String;)V
// (there is Quit()V, (I)V)".
const DesktopNativeLayer::Method& DesktopNativeLayer::Find(const std::string& name, const std::string& signature) const {
  std::string overloads;
  for (const Method& method : m_Methods) {
    if (method.Name != name) continue;
    if (method.Signature == signature) return method;
    overloads += (overloads.empty() ? "" : ", ") + method.Signature;
  }
  throw NativeCallError("no method " + name + signature + (overloads.empty() ? "" : " (there is " + name + overloads + ")"));
}

// The descriptor is built from the actual arguments and the expected return type, so a wrong
// return type is refused too. The match also fixes the number and types of the arguments, which is
// what lets the handlers index them and use std::get without checking.
NativeResult DesktopNativeLayer::Call(const std::string& method, const NativeArguments& arguments, NativeType returns) {
  return Find(method, NativeSignature(arguments, returns)).Run(arguments);
}

void DesktopNativeLayer::ShowAd(AdKind kind, const std::string& reward) {
  NativeVideoBehaviour answer = m_Settings.Video;
  // The one-time answer is used up as soon as a rewarded video is requested, even if that request
  // is then refused or throws.
  if (kind == AdKind::RewardedVideo && m_NextVideoAnswer) {
    answer = *m_NextVideoAnswer;
    m_NextVideoAnswer.reset();
  }
  const ShownText title = TitleOf(kind);
  Log::Info(std::string(kLogPrefix) + title.BuiltIn + " " + Quoted(reward) + " requested (" +
            std::string(NativeVideoBehaviourName(answer)) + ")");
  if (answer == NativeVideoBehaviour::Throw) throw NativeCallError("the advertisement service failed (native video: throw)");
  // Without AdOverlays the other kinds leave here, ahead of the on-screen check, so they get their
  // answer even while a rewarded video is running.
  if (kind != AdKind::RewardedVideo && !m_Settings.AdOverlays) return AnswerAtOnce(kind, reward, answer);
  if (IsShowingAd()) {
    Log::Info(std::string(kLogPrefix) + "refused: an advertisement is already on screen");
    return SendFailure(kind);
  }
  if (answer == NativeVideoBehaviour::Fail) return SendFailure(kind);

  const double seconds = kind == AdKind::Interstitial ? kInterstitialSeconds : kVideoSeconds;
  const std::string body = kind == AdKind::Interstitial ? "" : Shown({"Native.RewardBody", "看完即可获得奖励"});
  // A notice does not count as an advertisement in the check above, so an open one is replaced
  // here; its showing is overwritten below without passing through Finish.
  m_Overlay.Show({Shown({"Native.Ad", "广告"}), Shown(title), body, Shown({"Native.Skip", "跳过"})},
                 {this, &DesktopNativeLayer::PressOverlayButton});
  m_Overlay.SetCountdown(static_cast<int>(std::ceil(seconds)));
  m_Showing = Showing{kind, reward, answer, seconds, 0};
}

// Falls back to the built-in text both when no lookup is set and when the lookup returns an empty
// string, so a missing translation never leaves a blank label.
std::string DesktopNativeLayer::Shown(ShownText text) const {
  std::string shown = m_Settings.Text ? m_Settings.Text(text.Key) : std::string();
  return shown.empty() ? text.BuiltIn : shown;
}

void DesktopNativeLayer::AnswerAtOnce(AdKind kind, const std::string& reward, NativeVideoBehaviour answer) {
  Log::Info(std::string(kLogPrefix) + "answered at once (no advertising network on a desktop)");
  // Skip and Fail come to the same here, as nothing is on screen to skip; Throw has already left
  // ShowAd.
  if (answer != NativeVideoBehaviour::Watch) return SendFailure(kind);
  if (const char* success = SuccessMessageOf(kind)) Send(success, reward);
}

// A running advertisement keeps the screen and the notice is dropped, not queued. A notice that is
// already open is replaced, and its time starts again.
void DesktopNativeLayer::ShowNotice(ShownText title, ShownText body) {
  Log::Info(std::string(kLogPrefix) + title.BuiltIn + " notice requested");
  if (IsShowingAd()) {
    Log::Info(std::string(kLogPrefix) + "not shown: an advertisement is on screen");
    return;
  }
  m_Overlay.Show({"", Shown(title), Shown(body), Shown({"Native.Close", "关闭"})},
                 {this, &DesktopNativeLayer::PressOverlayButton});
  m_Overlay.SetCountdown(static_cast<int>(std::ceil(kNoticeSeconds)));
  // An empty Ad marks a notice. The Watch answer has no effect, because EarlyUpdate looks at the
  // answer for advertisements only.
  m_Showing = Showing{std::nullopt, "", NativeVideoBehaviour::Watch, kNoticeSeconds, 0};
}

void DesktopNativeLayer::EarlyUpdate(float /*scaledDeltaSeconds*/, float unscaledDeltaSeconds) {
  if (!m_Showing) return;
  if (!m_Overlay.IsShown()) {  // someone took the overlay away: nothing is on screen to finish
    // The widgets are gone, but Hide still has to run: it lets go of game time and the keys, which
    // would otherwise stay held. The showing is dropped without any message, so the game hears
    // neither success nor failure.
    m_Overlay.Hide();
    m_Showing.reset();
    return;
  }
  // Unscaled time is needed because the overlay itself holds game time.
  m_Showing->Elapsed += unscaledDeltaSeconds;
  m_Showing->SecondsLeft -= unscaledDeltaSeconds;
  // The automatic skip takes the same path as a click: a 3-second video set to Skip ends as
  // skipped in the first frame at or past 1 second.
  if (m_Showing->Ad && m_Showing->Answer == NativeVideoBehaviour::Skip && m_Showing->Elapsed >= kSkipAfterSeconds)
    return PressOverlayButton();
  if (m_Showing->SecondsLeft <= 0) return Finish(true);
  // Rounding up keeps the number in step with the time left: 2.4 seconds reads 3 and 0.1 reads 1.
  // Zero is not displayed, since Finish has already run by then.
  m_Overlay.SetCountdown(static_cast<int>(std::ceil(m_Showing->SecondsLeft)));
}

// Does nothing once the showing has ended, so a late press cannot send a second answer.
void DesktopNativeLayer::PressOverlayButton() {
  if (m_Showing) Finish(false);
}

// Needs a current showing, which both callers check. The copy keeps the kind and reward name after
// the reset, and the state is cleared and the overlay hidden before a message is posted.
void DesktopNativeLayer::Finish(bool watched) {
  const Showing ended = *m_Showing;
  m_Showing.reset();
  m_Overlay.Hide();
  if (!ended.Ad) {
    Log::Info(std::string(kLogPrefix) + "notice closed");
    return;
  }
  Log::Info(std::string(kLogPrefix) + "advertisement " + (watched ? "watched" : "skipped"));
  if (!watched) return SendFailure(*ended.Ad);
  // An interstitial has no success message, so being watched to the end is only logged.
  if (const char* success = SuccessMessageOf(*ended.Ad)) Send(success, ended.Reward);
}

void DesktopNativeLayer::SendFailure(AdKind kind) {
  // Only a rewarded video has a failure message; the other advertisements fail silently.
  if (kind == AdKind::RewardedVideo) Send("OnRewardedVideoAdFail", "");
}

void DesktopNativeLayer::Send(const std::string& method, const std::string& argument) {
  Log::Info(std::string(kLogPrefix) + "sends " + method + "(" + Quoted(argument) + ") to " + Quoted(m_Settings.ReceiverObject));
  m_Queue.Post(m_Settings.ReceiverObject, method, argument);
}

}  // namespace crash
