#pragma once
// The game's end of the native layer's return channel: a component on the framework's root
// object (see AdComponent::Init) that answers the native layer's messages by name,
//   "OnRewardedVideoAdSuccess", "OnBannerAdSuccess", "OnFullScreeAdSuccess" (reward name),
//   "OnRewardedVideoAdFail" (payload ignored), and "MsgProcess", "OnRewardedVideoAd",
// and turns a reward name into its effect:
//   "Revive"                              EventRevive fired at once (handled before the call returns)
//   "Bike", "Car", "FlyChair", "MotorBike"  that vehicle's unlock flag stored as true and saved
// and then, for every non-empty name, EventUnlockVehicleSuccess with the name queued for the
// event bus's next update, so the vehicle item of that name unlocks itself. A failed video
// opens AdFailForm. Unknown and empty names are refused with a warning and change nothing.
//
// The reward names are registered when the component is created and removed when it is
// destroyed. Main thread only.

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"

namespace crash {

class NativeMsgReceiver final : public Component {
 public:
  using ProcessEvent = std::function<void(const std::string& args)>;

  /// Registers `processEvent` for the reward `args`; false for an empty name, one already
  /// registered (the first handler stays) or an empty handler.
  bool AddEvent(const std::string& args, ProcessEvent processEvent);
  /// False for an empty name or one not registered.
  bool RemoveEvent(const std::string& args);
  bool HasEvent(const std::string& args) const;

  /// Runs the handler registered for the reward `args`; false, with a warning, for an empty or
  /// unregistered name.
  bool MsgProcess(const std::string& args);
  /// The reward handler of the five names (see above); an empty name only logs.
  void OnRewardedVideoAd(const std::string& args);
  void OnRewardedVideoAdSuccess(const std::string& args) { MsgProcess(args); }
  void OnBannerAdSuccess(const std::string& args) { MsgProcess(args); }
  void OnFullScreeAdSuccess(const std::string& args) { MsgProcess(args); }
  /// Opens AdFailForm (no user data), over whatever is shown.
  void OnRewardedVideoAdFail();

  /// Registers the reward names and the native messages.
  void Awake() override;
  /// Removes the reward names.
  void OnDestroy() override;

 private:
  std::map<std::string, ProcessEvent> m_MsgDic;
};

}  // namespace crash
