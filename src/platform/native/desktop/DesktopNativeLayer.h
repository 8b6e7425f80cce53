#pragma once
// The native side of a desktop run: serves the activity methods the phone's layer offers and
// answers the way it does, with the advertisements drawn by DesktopOverlay.
//
//   ShowRewardedVideoAd ([reward name])
//       a video on screen with a countdown of real time and a skip button (the overlay holds
//       game time meanwhile). Watched to the end it sends "OnRewardedVideoAdSuccess" with the
//       reward name; skipped or failed, "OnRewardedVideoAdFail".
//   ShowFullScreenAd, ShowBannerAd ([reward name]) and ShowInterstitialAd ()
//       a desktop has no advertising network: answered at once, logged, nothing on screen. A
//       watched full-screen one sends "OnFullScreeAdSuccess", a banner "OnBannerAdSuccess";
//       interstitials send nothing. With AdOverlays they show as overlays like the video, as
//       the phone's flow has them.
//   A request while an advertisement is on screen is refused as failed.
//   ShowContact, PrivacyPolicy, MoreWonderful ()
//       a notice with a close button, which also closes by itself after a while.
//   GetAppType () -> String, AllowVantorQuit () -> int, GetAppLanguage () -> int
//       the values of the settings (see the setters).
//   Quit ([language number])
//       runs the settings' Quit.
// Any other name or signature fails as on the phone (NativeCallError, "no method ...").
//
// The behaviour (watch, skip, fail, throw) applies to every advertisement; SetNextVideoAnswer
// overrides it for the next rewarded video only. Messages go through the world's
// NativeMessageQueue to the scene object named by the settings, so they arrive in a later
// frame. Every request and answer is logged as an information line.
//
// The world owns the layer (Install); it is the bridge's current activity while it lives.
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/native/NativeActivity.h"
#include "platform/native/NativeVideoBehaviour.h"
#include "platform/native/desktop/DesktopOverlay.h"

namespace crash {

class NativeMessageQueue;
class World;

struct DesktopNativeSettings {
  /// The scene object the messages are sent to (the game's receiver sits on it).
  std::string ReceiverObject;
  NativeVideoBehaviour Video = NativeVideoBehaviour::Watch;
  /// Interstitial, banner and full-screen advertisements show as overlays (else: answered at once).
  bool AdOverlays = false;
  /// GetAppType's answer: a whole number as text ("-1" marks an overseas edition).
  std::string AppType = "0";
  /// GetAppLanguage's answer: a language number of the localization service.
  std::int32_t AppLanguage = 0;
  /// AllowVantorQuit's answer: 0 lets the game end itself; otherwise it asks through Quit.
  std::int32_t AllowVantorQuit = 1;
  /// What the native Quit does: end the application.
  std::function<void()> Quit;
  /// The player's language for what the overlay shows: the string of a dictionary key
  /// ("Native.Skip"), or empty to show the built-in Chinese text. Log lines keep the built-in one.
  std::function<std::string(const std::string& key)> Text;
};

class DesktopNativeLayer final : public NativeActivity, public FrameSystem {
 public:
  /// Real seconds a video (rewarded, full-screen, banner) runs before it counts as watched.
  static constexpr double kVideoSeconds = 3;
  /// Real seconds an interstitial stays.
  static constexpr double kInterstitialSeconds = 3;
  /// Real seconds a notice stays unless closed.
  static constexpr double kNoticeSeconds = 5;
  /// Real seconds after which the skip behaviour presses skip.
  static constexpr double kSkipAfterSeconds = 1;
  /// Ahead of the pointer dispatch, so a click on the skip button is the frame's last word.
  static constexpr int kFrameOrder = 900;

  DesktopNativeLayer(World& world, DesktopNativeSettings settings);
  /// Stops being the current activity. Touches no scene object (the world may be going).
  ~DesktopNativeLayer() override;
  DesktopNativeLayer(const DesktopNativeLayer&) = delete;
  DesktopNativeLayer& operator=(const DesktopNativeLayer&) = delete;

  /// Adds a layer to `world` (with the world's NativeMessageQueue) and makes it the current activity.
  static DesktopNativeLayer& Install(World& world, DesktopNativeSettings settings);

  NativeResult Call(const std::string& method, const NativeArguments& arguments, NativeType returns) override;
  /// Counts the overlay down in real (unscaled) seconds.
  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;

  NativeVideoBehaviour VideoBehaviour() const { return m_Settings.Video; }
  void SetVideoBehaviour(NativeVideoBehaviour behaviour) { m_Settings.Video = behaviour; }
  /// How the next rewarded video is answered, whatever the behaviour.
  void SetNextVideoAnswer(NativeVideoBehaviour answer) { m_NextVideoAnswer = answer; }
  void SetAppType(std::string appType) { m_Settings.AppType = std::move(appType); }
  void SetAppLanguage(std::int32_t language) { m_Settings.AppLanguage = language; }
  void SetAllowVantorQuit(std::int32_t value) { m_Settings.AllowVantorQuit = value; }
  void SetAdOverlays(bool shown) { m_Settings.AdOverlays = shown; }

  const DesktopOverlay& Overlay() const { return m_Overlay; }
  /// Whether an advertisement (not a notice) is on screen.
  bool IsShowingAd() const { return m_Showing && m_Showing->Ad && m_Overlay.IsShown(); }
  /// Presses the overlay's button: skips the advertisement or closes the notice.
  void PressOverlayButton();

 private:
  enum class AdKind { RewardedVideo, FullScreen, Banner, Interstitial };
  struct Method {
    std::string Name;
    std::string Signature;
    std::function<NativeResult(const NativeArguments&)> Run;
  };
  /// A text the overlay shows: its dictionary key and the built-in text.
  struct ShownText {
    const char* Key;
    const char* BuiltIn;
  };
  struct Showing {
    std::optional<AdKind> Ad;  // none: a notice
    std::string Reward;
    NativeVideoBehaviour Answer = NativeVideoBehaviour::Watch;
    double SecondsLeft = 0;
    double Elapsed = 0;
  };

  /// The overlay's title for the kind ("奖励视频").
  static ShownText TitleOf(AdKind kind);
  /// The message a watched advertisement of the kind sends, or null (interstitials send none).
  static const char* SuccessMessageOf(AdKind kind);
  void AddMethods();
  void AddAdMethod(const std::string& name, AdKind kind);
  void AddNoticeMethod(const std::string& name, ShownText title, ShownText body);
  /// What the player reads of `text`: the dictionary's string in their language, else the built-in.
  std::string Shown(ShownText text) const;
  const Method& Find(const std::string& name, const std::string& signature) const;
  void ShowAd(AdKind kind, const std::string& reward);
  /// The answer of an advertisement that shows nothing: success at once when watched.
  void AnswerAtOnce(AdKind kind, const std::string& reward, NativeVideoBehaviour answer);
  void ShowNotice(ShownText title, ShownText body);
  /// The advertisement or notice ends; `watched`: an advertisement ran to its end.
  void Finish(bool watched);
  void SendFailure(AdKind kind);
  void Send(const std::string& method, const std::string& argument);

  NativeMessageQueue& m_Queue;
  DesktopNativeSettings m_Settings;
  std::optional<NativeVideoBehaviour> m_NextVideoAnswer;
  std::vector<Method> m_Methods;
  DesktopOverlay m_Overlay;
  std::optional<Showing> m_Showing;
};

}  // namespace crash
