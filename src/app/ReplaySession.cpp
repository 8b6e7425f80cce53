/*
 * Runs a replay under the player's controls and can turn it into a live, recorded ride. For a
 * shown frame, BeginShown empties the player's input, Steer acts on what has arrived since, and
 * TakeDueFrames says how many recorded frames to run, each through FeedFrame. m_TakenOverAt splits
 * the session in two: once it is set, no recorded frame is due, and the end comes from the live
 * ride instead of the last recorded frame.
 */
#include "app/ReplaySession.h"

#include <cstdio>

#include "app/InputScriptHooks.h"
#include "app/ReplayBar.h"
#include "app/ReplayFile.h"
#include "app/RideRecorder.h"
#include "data/Constant.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/DataNodeTree.h"

namespace crash {

std::unique_ptr<ReplaySession> ReplaySession::Open(const std::filesystem::path& file, std::filesystem::path recordFolder,
                                                   Origin origin, std::string& error) {
  ReplayFileResult loaded = ReplayFile::Load(file.string());
  if (!loaded.Recording) {
    error = loaded.Error;
    return nullptr;
  }
  auto save = std::make_unique<ReplaySaveFolder>(loaded.Recording->Settings);
  if (!save->Error().empty()) {
    error = save->Error();
    return nullptr;
  }
  return std::unique_ptr<ReplaySession>(
      new ReplaySession(file, std::move(save), std::move(*loaded.Recording), std::move(recordFolder), origin));
}

ReplaySession::ReplaySession(std::filesystem::path file, std::unique_ptr<ReplaySaveFolder> save,
                             RideRecording recording, std::filesystem::path recordFolder, Origin origin)
    : m_File(std::move(file)),
      m_Save(std::move(save)), m_Feed(recording), m_RecordFolder(std::move(recordFolder)), m_Origin(origin) {
  // The feed was given a copy above, so the original can be moved here. Its frames are dropped
  // because TakeOver copies the ones it needs from the feed.
  m_Start = std::move(recording);
  m_Start.Frames.clear();
  Hands().SetObserver([this](const InputEvent& e) { m_HandsFed.push_back(e); });
  m_Bar = std::make_unique<ReplayBar>(m_Overlay);
}

ReplaySession::~ReplaySession() { Detach(); }

CommandLineOptions ReplaySession::RunOptions(CommandLineOptions options) const {
  const RideRecording& recorded = m_Feed.Recording();
  options.Replay = m_File.string();  // a replay records nothing of its own
  options.SaveDir = m_Save->Path().string();
  options.Seed = recorded.Seed;
  options.Start = recorded.Start;
  options.NativeVideo = recorded.NativeVideo;
  options.Autopilot = false;
  options.Sandbox.clear();
  return options;
}

void ReplaySession::Attach(World& world) { m_Feed.Attach(world); }

// The recorder finishes while the world is still there. A second call finds no recorder and a
// detached feed, so the destructor may repeat it.
void ReplaySession::Detach() {
  if (m_Recorder) m_Recorder->Finish();
  m_Recorder.reset();
  m_Feed.Detach();
}

void ReplaySession::BeginShown() {
  m_HandsFed.clear();
  Hands().BeginFrame();
}

void ReplaySession::Steer(World& world, float realSeconds) {
  m_Overlay.GetInput().SetScreenSize(world.GetInput().ScreenWidth(), world.GetInput().ScreenHeight());
  if (m_Bar) m_Bar->Show({m_Pace.Speed(), m_Pace.Paused(), m_Camera.Orbiting(), m_Feed.OnLastFrame(), TakenOver()},
                         realSeconds);
  if (TakenOver()) return;
  // Time is lent at the speed set before this frame's command, so a change of speed tells from the
  // next shown frame. A pause works at once, because Take refuses while paused.
  m_Pace.Show(realSeconds);
  m_Camera.Steer(Hands());
  const std::optional<ReplayCommand> command = ReplayControls::Read(
      Hands(), [this](Vec2 point) { return m_Bar ? m_Bar->ButtonAt(point) : std::nullopt; }, m_Camera.Orbiting());
  if (command) Obey(world, *command);
  // The player's own take-over goes first; the autopilot gets the ride only if it is still a
  // replay.
  if (!TakenOver() && AutopilotTakeOverDue()) {
    TakeOver(world, "the autopilot at the check point");
    if (const InputScriptHooks::AutopilotHook& autopilot = InputScriptHooks::Autopilot()) autopilot(true, AutopilotHands::Keys);
  }
}

void ReplaySession::Obey(World& world, ReplayCommand command) {
  switch (command) {
    case ReplayCommand::Slow: m_Pace.SetSpeed(0.25f); break;
    case ReplayCommand::Normal: m_Pace.SetSpeed(1); break;
    case ReplayCommand::Fast: m_Pace.SetSpeed(2); break;
    case ReplayCommand::Pause: m_Pace.SetPaused(!m_Pace.Paused()); break;
    case ReplayCommand::Camera: m_Camera.Toggle(); break;
    case ReplayCommand::Leave:
      m_Left = true;
      Log::Info("Replay left after " + std::to_string(m_Feed.Played()) + " recorded frames");
      return;
    case ReplayCommand::TakeOver:
      // With no recorded frame left, or an end already heard, there is no ride to take over and
      // the press is ignored.
      if (!m_Feed.OnLastFrame() && !m_Feed.EndedAt()) TakeOver(world, "a vehicle control");
      return;
  }
  char state[96];
  std::snprintf(state, sizeof state, "Replay at %gx%s, %s camera", m_Pace.Speed(), m_Pace.Paused() ? ", paused" : "",
                m_Camera.Orbiting() ? "orbit" : "ride");
  Log::Info(state);
}

bool ReplaySession::AutopilotTakeOverDue() const {
  if (!m_AutopilotAt || !GameEntry::IsReady() || m_Feed.EndedAt()) return false;
  // At or past the check point counts: with 3 asked for, an index going from 2 to 4 still triggers
  // it. An unset index reads as 0.
  return GameEntry::DataNode().Get<int>(Constant::DataNode::ReLifePointIndex, 0) >= *m_AutopilotAt;
}

void ReplaySession::TakeOver(World& world, const char* why) {
  m_TakenOverAt = m_Feed.Played();
  m_Feed.TakeOver();
  RideRecording sofar = m_Start;
  const std::vector<RecordedFrame>& frames = m_Feed.Recording().Frames;
  // Played() is both the count of frames kept and the index of the first live one: after 120
  // frames, 0 to 119 are copied and live frames follow from 120.
  sofar.Frames.assign(frames.begin(), frames.begin() + static_cast<long>(*m_TakenOverAt));
  m_Recorder = std::make_unique<RideRecorder>(world, std::move(sofar), m_RecordFolder);
  m_Recorder->ContinueRide();
  m_Pace.SetPaused(false);
  if (m_Camera.Orbiting()) m_Camera.Toggle();
  if (m_Bar) m_Bar->TakeOver();
  Log::Info("Replay taken over by " + std::string(why) + " after " + std::to_string(*m_TakenOverAt) +
            " recorded frames; the ride goes on live");
  // The control that took over acts in this very frame.
  Input& input = world.GetInput();
  for (const InputEvent& e : m_HandsFed) input.Apply(e);
}

// Take already spends the lent time, but the feed does not move, so the caller must run exactly
// the number returned. At 2x a shown 1/60 s lends 2/60 s, which covers two recorded frames of 1/60
// s. Take stands last in the condition so that no time is spent without a frame to run.
int ReplaySession::TakeDueFrames() {
  const std::vector<RecordedFrame>& frames = m_Feed.Recording().Frames;
  std::size_t next = m_Feed.Played();
  while (!TakenOver() && next < frames.size() && m_Pace.Take(frames[next].Seconds)) ++next;
  return static_cast<int>(next - m_Feed.Played());
}

bool ReplaySession::Over(const World& world, bool holdAtEnd) const {
  if (m_Left) return true;
  if (TakenOver()) {
    const std::optional<double> ended = m_Feed.EndedAt();
    // An end heard at 42 s closes the session from 45 s on; a live ride that has not ended keeps
    // it open.
    return ended && world.GetTime().UnscaledTime() >= *ended + kAfterLiveEndSeconds;
  }
  return m_Feed.OnLastFrame() && !holdAtEnd;
}

std::string ReplaySession::Report() {
  // Finish has to run first: it gives a ride without an end its unfinished outcome, and until then
  // Matched is false for such a replay.
  m_Feed.Finish();
  return m_Feed.Report();
}

bool ReplaySession::Matched() const { return m_Feed.Matched(); }

}  // namespace crash
