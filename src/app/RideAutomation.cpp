/*
 * Puts the start shortcuts and the autopilot into the world as frame systems, and times the ride
 * so that a run on autopilot can end by itself. The frame update subscribes to the game's events
 * once its services are ready, stamps the ride's beginning and watches the time limit. The event
 * handlers pass hits to the autopilot and set the moment the run ends, which RunOver compares with
 * the clock. Ride length is in game time but that moment is in unscaled time, so the two must not
 * be mixed.
 */
#include "app/RideAutomation.h"

#include <cstdio>
#include <string>

#include "app/Autopilot.h"
#include "app/InputScriptHooks.h"
#include "app/RideStart.h"
#include "app/SandboxStart.h"
#include "flow/EventBulletAttack.h"
#include "flow/EventGameOver.h"
#include "flow/EventOpenResult.h"
#include "flow/GameEntry.h"
#include "flow/SurvivalGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/EventBus.h"

namespace crash {
namespace {

// The ride's start and its watch run after the framework's update, among the frame systems.
constexpr int kRideOrder = -100;

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

}  // namespace

RideAutomation::RideAutomation(World& world, const CommandLineOptions& options)
    : m_World(world), m_EndsRun(options.Autopilot), m_Autopilot(std::make_unique<Autopilot>(world)) {
  if (options.Start) {
    m_Start = std::make_unique<RideStart>(*options.Start);
    world.AddSystem(*m_Start, kRideOrder);
  }
  if (!options.Sandbox.empty()) {
    m_Sandbox = std::make_unique<SandboxStart>(options.Sandbox);
    world.AddSystem(*m_Sandbox, kRideOrder);
  }
  m_Autopilot->SetOn(options.Autopilot);
  world.AddSystem(*m_Autopilot, Autopilot::kFrameOrder);
  world.AddSystem(*this, kRideOrder);
  // The hook captures this object, so the destructor has to replace it. A script that switches the
  // autopilot leaves m_EndsRun as the command line set it.
  InputScriptHooks::SetAutopilot([this](bool on, AutopilotHands hands) { m_Autopilot->SetOn(on, hands); });
}

RideAutomation::~RideAutomation() {
  // The hook and the subscriptions call into this object, so they go first; the systems then leave
  // the world before their owning pointers destroy them.
  InputScriptHooks::SetAutopilot({});
  m_Subscriptions.Clear();
  m_World.RemoveSystem(*this);
  m_World.RemoveSystem(*m_Autopilot);
  if (m_Start) m_World.RemoveSystem(*m_Start);
  if (m_Sandbox) m_World.RemoveSystem(*m_Sandbox);
}

void RideAutomation::Listen() {
  // Runs each frame, so a filled subscription list is what keeps the handlers from being added
  // twice.
  if (!m_Subscriptions.Empty() || !GameEntry::IsReady()) return;
  m_Subscriptions.Add(GameEntry::Event(), EventOpenResult::EventId(), EventHandler(this, &RideAutomation::OnWon));
  m_Subscriptions.Add(GameEntry::Event(), EventGameOver::EventId(), EventHandler(this, &RideAutomation::OnLost));
  m_Subscriptions.Add(GameEntry::Event(), EventBulletAttack::EventId(), EventHandler(this, &RideAutomation::OnHit));
}

void RideAutomation::OnHit(EventSender, const GameEventArgs&) {
  if (m_Autopilot->IsOn()) m_Autopilot->ReportHit();
}

double RideAutomation::RideSeconds() const { return m_RideBegan ? m_World.GetTime().GameTime() - *m_RideBegan : 0.0; }

void RideAutomation::EarlyUpdate(float, float) {
  Listen();
  // Stamped once and kept: a later vehicle does not restart the count. Until then RideSeconds is 0
  // and the limit below cannot trip.
  if (!m_RideBegan && GameEntry::IsReady() && (SurvivalGame::Bike() || SurvivalGame::MotorBike() || SurvivalGame::car() || SurvivalGame::Chair())) {
    m_RideBegan = m_World.GetTime().GameTime();
    Log::Info("Autopilot: the ride begins");
  }
  // The end is set to the present moment, without the grace a win or loss gets. Testing m_EndAt
  // keeps the warning to one.
  if (m_EndsRun && m_Autopilot->IsOn() && !m_EndAt && RideSeconds() > kLongestRideSeconds) {
    Log::Warning("Autopilot: no end point after " + Seconds(kLongestRideSeconds) + " s of game time");
    m_EndAt = m_World.GetTime().UnscaledTime();
  }
}

void RideAutomation::OnWon(EventSender, const GameEventArgs&) {
  Log::Info("Autopilot: reached the end point after " + Seconds(RideSeconds()) + " s of game time");
  // The first end stands: a win at 100 s sets 102, and a loss at 101 s leaves it there.
  if (!m_EndAt) m_EndAt = m_World.GetTime().UnscaledTime() + kAfterWinSeconds;
}

void RideAutomation::OnLost(EventSender, const GameEventArgs&) {
  Log::Info("Autopilot: the ride was lost after " + Seconds(RideSeconds()) + " s of game time");
  if (!m_EndAt) m_EndAt = m_World.GetTime().UnscaledTime() + kAfterLossSeconds;
}

bool RideAutomation::RunOver() const {
  return m_EndsRun && m_EndAt && m_World.GetTime().UnscaledTime() >= *m_EndAt;
}

}  // namespace crash
