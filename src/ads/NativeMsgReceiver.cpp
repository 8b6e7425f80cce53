/*
 * Routes reward names from native messages to their effects. Awake fills a table of handlers by
 * name and subscribes to the messages; the success messages and "MsgProcess" look the name up in
 * that table, and for the built-in names the handler found is OnRewardedVideoAd. The message
 * "OnRewardedVideoAd" calls that method directly, without the lookup. Awake therefore has to run
 * before a reward can be found, and OnDestroy takes the same names out again.
 */
#include "ads/NativeMsgReceiver.h"

#include <array>
#include <string_view>

#include "data/VehicleTable.h"
#include "flow/EventRevive.h"
#include "flow/EventUnlockVehicleSuccess.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SettingStore.h"
#include "ui/UIExtension.h"

namespace crash {
namespace {

constexpr std::string_view kRevive = "Revive";
constexpr std::array<std::string_view, 5> kRegisterOrder = {kRevive, Vehicles::Car.Name, Vehicles::MotorBike.Name,
                                                            Vehicles::FlyChair.Name, Vehicles::Bike.Name};
// The order makes no difference to m_MsgDic, which is keyed by name, but the set of names must
// match kRegisterOrder, or OnDestroy leaves an entry behind.
constexpr std::array<std::string_view, 5> kRemoveOrder = {kRevive, Vehicles::Car.Name, Vehicles::FlyChair.Name,
                                                          Vehicles::MotorBike.Name, Vehicles::Bike.Name};

/// A reward named after a vehicle unlocks it; the name is its unlock flag.
bool IsVehicle(const std::string& name) { return Vehicles::Find(name) != nullptr; }

}  // namespace

bool NativeMsgReceiver::AddEvent(const std::string& args, ProcessEvent processEvent) {
  // Refusing an empty handler here lets MsgProcess call whatever it finds without a test; calling
  // an empty std::function throws.
  if (args.empty() || !processEvent || HasEvent(args)) return false;
  m_MsgDic.emplace(args, std::move(processEvent));
  return true;
}

bool NativeMsgReceiver::RemoveEvent(const std::string& args) { return !args.empty() && m_MsgDic.erase(args) > 0; }

bool NativeMsgReceiver::HasEvent(const std::string& args) const { return m_MsgDic.contains(args); }

bool NativeMsgReceiver::MsgProcess(const std::string& args) {
  if (args.empty()) {
    Log::Warning("发放奖励【null or empty】失败.");
    return false;
  }
  const auto found = m_MsgDic.find(args);
  if (found == m_MsgDic.end()) {
    Log::Warning("发放奖励" + args + "失败.");
    return false;
  }
  // A copy: the handler may remove its own registration.
  const ProcessEvent handler = found->second;
  handler(args);
  // True says that a handler ran, not what it did with the name.
  return true;
}

void NativeMsgReceiver::OnRewardedVideoAd(const std::string& args) {
  if (args.empty()) {
    Log::Info("视频播放完毕,不发放奖励.");
    return;
  }
  Log::Info("视频播放完毕,发放名为" + args + "的奖励.");
  if (args == kRevive) {
    GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventRevive>());
  } else if (IsVehicle(args)) {
    // Saved at once: the player has watched a whole video for it, and a phone may end the
    // game at any moment without a shutdown.
    GameEntry::Setting().SetBool(args, true);
    GameEntry::Setting().Save();
  }
  // Reached after "Revive" as well as after a vehicle, so a listener has to compare the name
  // before it acts.
  Pooled<EventUnlockVehicleSuccess> unlocked = ReferencePool::Acquire<EventUnlockVehicleSuccess>();
  unlocked->Fill(args);
  // Fill has to come before this line, because the move gives the event away.
  GameEntry::Event().Fire(this, std::move(unlocked));
}

void NativeMsgReceiver::OnRewardedVideoAdFail() { UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AdFailForm); }

void NativeMsgReceiver::Awake() {
  // The handlers capture this, which holds because they are stored in this object's own map.
  for (std::string_view name : kRegisterOrder)
    AddEvent(std::string(name), [this](const std::string& args) { OnRewardedVideoAd(args); });
  OnMessage("OnRewardedVideoAdSuccess", [this](const std::string& args) { OnRewardedVideoAdSuccess(args); });
  OnMessage("OnBannerAdSuccess", [this](const std::string& args) { OnBannerAdSuccess(args); });
  OnMessage("OnFullScreeAdSuccess", [this](const std::string& args) { OnFullScreeAdSuccess(args); });
  OnMessage("OnRewardedVideoAdFail", [this](const std::string&) { OnRewardedVideoAdFail(); });
  OnMessage("MsgProcess", [this](const std::string& args) { MsgProcess(args); });
  OnMessage("OnRewardedVideoAd", [this](const std::string& args) { OnRewardedVideoAd(args); });
}

void NativeMsgReceiver::OnDestroy() {
  for (std::string_view name : kRemoveOrder) RemoveEvent(std::string(name));
}

}  // namespace crash
