#pragma once
// The real game host with a helping hand: the hand acts once a frame from the framework's update
// on (open a form, note where a vehicle is), the look sees the world once more before it goes.
// Everything else (quitting, restarting between frames) is the real host's.
// For in-process runs of the App that check what a player would see.

#include <functional>
#include <optional>
#include <string>

#include "app/CrashlineGameHost.h"
#include "app/GameHost.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"

namespace crash {

/// The real game host with a hand that acts once a frame from the framework's update on.
class HelpedGame final : public GameHost, public FrameSystem {
 public:
  using Hand = std::function<void(FrameworkRoot&)>;
  using Look = std::function<void(World&)>;
  HelpedGame(Hand hand, Look look) : m_Hand(std::move(hand)), m_Look(std::move(look)) {}

  std::string Name() const override { return "crashline (helped)"; }
  void Start(World& world, const CommandLineOptions& options) override {
    m_Game.Start(world, options);
    world.AddSystem(*this, FrameworkRoot::kFrameOrder + 1);
  }
  void Stop(World& world) override {
    m_Look(world);
    world.RemoveSystem(*this);
    m_Game.Stop(world);
  }
  std::optional<std::string> Failure() const override { return m_Game.Failure(); }
  bool QuitRequested() const override { return m_Game.QuitRequested(); }
  /// The host restarts the game between frames (a change of language).
  void BetweenFrames(World& world) override { m_Game.BetweenFrames(world); }
  void EarlyUpdate(float, float) override {
    if (FrameworkRoot* framework = FrameworkRoot::Current()) m_Hand(*framework);
  }

 private:
  CrashlineGameHost m_Game;
  Hand m_Hand;
  Look m_Look;
};

}  // namespace crash
