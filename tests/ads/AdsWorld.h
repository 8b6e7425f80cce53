#pragma once
// The set-up of the advertising tests: the game's services (GameServices) with an AdComponent
// registered as GameEntry's Ad service, a journal of the reward events, and a recording
// native activity for tests of the bridge on its own.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/AdComponent.h"
#include "data/GameServicesFixture.h"
#include "flow/EventRevive.h"
#include "flow/EventUnlockVehicleSuccess.h"
#include "platform/framework/EventBus.h"
#include "platform/native/NativeActivity.h"
#include "platform/native/NativeBridge.h"
#include "platform/native/NativeCallError.h"

namespace crash::test {

/// Records the reward events in the order they were dispatched, as "Revive" and "Unlock(<name>)",
/// beside any notes a test adds (what the native side saw, when a call returned).
class RewardJournal {
 public:
  explicit RewardJournal(EventBus& bus) : m_Bus(bus) {
    bus.Subscribe(EventRevive::EventId(), EventHandler(this, &RewardJournal::OnRevive));
    bus.Subscribe(EventUnlockVehicleSuccess::EventId(), EventHandler(this, &RewardJournal::OnUnlock));
  }
  ~RewardJournal() {
    m_Bus.Unsubscribe(EventRevive::EventId(), EventHandler(this, &RewardJournal::OnRevive));
    m_Bus.Unsubscribe(EventUnlockVehicleSuccess::EventId(), EventHandler(this, &RewardJournal::OnUnlock));
  }
  RewardJournal(const RewardJournal&) = delete;
  RewardJournal& operator=(const RewardJournal&) = delete;

  void OnRevive(EventSender, const GameEventArgs&) { Entries.push_back("Revive"); }
  void OnUnlock(EventSender, const GameEventArgs& e) {
    Entries.push_back("Unlock(" + static_cast<const EventUnlockVehicleSuccess&>(e).m_vehivleName + ")");
  }

  std::vector<std::string> Entries;

 private:
  EventBus& m_Bus;
};

/// The native side as the bridge tests need it: records each call with its signature and
/// answers from a table; methods named in Throwing throw as a Java exception would.
class RecordingActivity final : public NativeActivity {
 public:
  struct Record {
    std::string Method;
    std::string Signature;
    NativeArguments Arguments;
  };

  RecordingActivity() { NativeBridge::SetCurrentActivity(this); }
  ~RecordingActivity() override { NativeBridge::SetCurrentActivity(nullptr); }
  RecordingActivity(const RecordingActivity&) = delete;
  RecordingActivity& operator=(const RecordingActivity&) = delete;

  NativeResult Call(const std::string& method, const NativeArguments& arguments, NativeType returns) override {
    Calls.push_back({method, NativeSignature(arguments, returns), arguments});
    if (OnCall) OnCall(method);
    if (Throwing.contains(method)) throw NativeCallError("java.lang.IllegalStateException: boom");
    const auto answer = Answers.find(method);
    return answer != Answers.end() ? answer->second : NativeResult();
  }

  std::vector<std::string> Methods() const {
    std::vector<std::string> names;
    for (const Record& call : Calls) names.push_back(call.Method);
    return names;
  }

  std::vector<Record> Calls;
  std::map<std::string, NativeResult> Answers;
  std::set<std::string> Throwing;
  std::function<void(const std::string& method)> OnCall;
};

/// The game's services with the advertising component on the game's root object, as the game
/// assembles it (not yet initialised).
class AdsWorld {
 public:
  explicit AdsWorld(std::filesystem::path assetsRoot = CRASHLINE_ASSETS_DIR) : Services(std::move(assetsRoot)) {
    Ad = Services.World.Find("Game")->AddComponent<AdComponent>();
    GameEntry::InitCustomComponents(*Services.BuiltinData, Ad);
  }

  SceneObject& FrameworkObject() const { return Services.Framework->RootObject(); }
  void RunFrames(int count) { Services.RunFrames(count); }
  /// Frames of 1/60 s until `seconds` of real time have passed.
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

  GameServices Services;
  AdComponent* Ad = nullptr;
};

}  // namespace crash::test
