#pragma once
// What --start and --autopilot add to a run of the game: the start shortcut (RideStart), the
// autopilot (Autopilot: on from the start with --autopilot; an input script's "autopilot on|off"
// switches it either way), and, with --autopilot, the end of the run once the ride is over: a
// little after the end point is reached (logged with the game time the ride took), after the
// run is lost, or when no end point is reached within kLongestRideSeconds of game time.
// Made when the game has been assembled and destroyed before it goes. Main thread only.

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "platform/engine/FrameSystem.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventSubscriptions.h"

namespace crash {

class Autopilot;
class RideStart;
class SandboxStart;
class World;

class RideAutomation : public FrameSystem {
 public:
  static constexpr double kLongestRideSeconds = 240;
  /// Real seconds the run goes on after the ride ends, so the result shows.
  static constexpr double kAfterWinSeconds = 2;
  static constexpr double kAfterLossSeconds = 1;

  RideAutomation(World& world, const CommandLineOptions& options);
  ~RideAutomation() override;
  RideAutomation(const RideAutomation&) = delete;
  RideAutomation& operator=(const RideAutomation&) = delete;

  /// The autopilot's ride is over and the run should end.
  bool RunOver() const;

  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;

 private:
  void Listen();
  void OnWon(EventSender sender, const GameEventArgs& e);
  void OnLost(EventSender sender, const GameEventArgs& e);
  void OnHit(EventSender sender, const GameEventArgs& e);
  double RideSeconds() const;

  World& m_World;
  bool m_EndsRun = false;
  std::unique_ptr<RideStart> m_Start;
  std::unique_ptr<SandboxStart> m_Sandbox;
  std::unique_ptr<Autopilot> m_Autopilot;
  std::optional<double> m_RideBegan;      // game time the vehicle first appeared
  std::optional<double> m_EndAt;          // real time the run ends
  EventSubscriptions m_Subscriptions;
};

}  // namespace crash
