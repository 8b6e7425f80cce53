/*
 * Collects input events and frame lengths into one growing recording and writes it out when a ride
 * ends. The input observer feeds the current frame, EarlyUpdate marks where its early part stops,
 * and the FrameEnd system closes it before rendering. Only then is a pending end taken from the
 * watch, so the file includes the frame the ride ended in. Frames are not cleared after a write: a
 * second ride's file also holds the first ride, because a replay has to start from the run's first
 * frame.
 */
#include "app/RideRecorder.h"

#include <climits>
#include <cstdio>
#include <string>

#include "app/GhostFile.h"
#include "app/ReplayFile.h"
#include "app/StateHash.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

// A second system is needed because one object is registered under a single order here, and the
// frame must be opened first and closed last.
class RideRecorder::FrameEnd : public FrameSystem {
 public:
  explicit FrameEnd(RideRecorder& recorder) : m_Recorder(recorder) {}
  void BeforeRender() override { m_Recorder.EndFrame(); }

 private:
  RideRecorder& m_Recorder;
};

RideRecorder::RideRecorder(World& world, RideRecording start, std::filesystem::path saveFolder)
    : m_World(world),
      m_Folder(std::move(saveFolder) / kFolderName),
      m_Recording(std::move(start)),
      m_Ends(world),
      m_FrameEnd(std::make_unique<FrameEnd>(*this)) {
  // The observer and both systems point back at this object, so the destructor undoes all three.
  world.GetInput().SetObserver([this](const InputEvent& e) { Hear(e); });
  world.AddSystem(*this, INT_MIN);
  world.AddSystem(*m_FrameEnd, INT_MAX);
}

RideRecorder::~RideRecorder() {
  m_World.GetInput().SetObserver({});
  m_World.RemoveSystem(*m_FrameEnd);
  m_World.RemoveSystem(*this);
}

std::filesystem::path RideRecorder::LastRide(const std::filesystem::path& saveFolder, int level) {
  return saveFolder / kFolderName / ("level" + std::to_string(level) + "-last" + ReplayFile::kExtension);
}

std::filesystem::path RideRecorder::BestRide(const std::filesystem::path& saveFolder, int level) {
  return saveFolder / kFolderName / ("level" + std::to_string(level) + "-best" + ReplayFile::kExtension);
}

// Input arriving between EarlyUpdate and EndFrame counts as fed during the frame; what comes after
// EndFrame already belongs to the next one.
void RideRecorder::Hear(const InputEvent& event) {
  (m_InFrame ? m_Current.DuringFrame : m_Current.BeforeFrame).push_back(event);
}

void RideRecorder::EarlyUpdate(float, float unscaledDeltaSeconds) {
  m_Ends.Listen();
  m_Current.Seconds = unscaledDeltaSeconds;
  m_InFrame = true;
}

void RideRecorder::EndFrame() {
  m_Ghost.Sample(m_World);
  m_Recording.Frames.push_back(std::move(m_Current));
  // Clears the moved-from frame, so the input and video answers that follow start from empty
  // lists.
  m_Current = {};
  m_InFrame = false;
  if (const std::optional<RideEndWatch::End> end = m_Ends.TakeEnd()) Write(*end);
}

void RideRecorder::Finish() {
  // An unfinished end fails the test in Beats, so this can replace the level's last ride but not
  // its best.
  if (m_Ends.RideUnderway() && !m_Recording.Frames.empty()) Write(RideEndWatch::Unfinished(m_World));
}

void RideRecorder::Write(const RideEndWatch::End& end) {
  m_Recording.Outcome = end.Outcome;
  m_Recording.Outcome.FinalHash = StateHash::Of(m_World);
  const std::filesystem::path folder = m_Folder.parent_path();
  // Decided before saving, since Beats reads the best file that the save below would overwrite.
  const bool best = end.Survival && Beats(end.Outcome);
  Save(LastRide(folder, end.Outcome.Level));
  if (best) {
    Save(BestRide(folder, end.Outcome.Level));
    SaveGhost(end.Outcome.Level);
  }
  Log::Info("Ride recorded: level " + std::to_string(end.Outcome.Level) + " " + RideEndName(end.Outcome.End) +
            " at " + Seconds(end.Outcome.ClockSeconds) + " s on the level clock, " +
            std::to_string(m_Recording.Frames.size()) + " frames, hash " + StateHash::Text(m_Recording.Outcome.FinalHash) +
            (best ? ", the level's best" : ""));
}

void RideRecorder::SaveGhost(int level) {
  // m_Folder already ends in the recordings folder, while the path helpers take the save folder
  // above it.
  const std::filesystem::path path = GhostRecorder::File(m_Folder.parent_path(), level);
  const std::optional<GhostTrack> track = m_Ghost.WholeRide(level);
  std::error_code ec;
  if (!track) {
    // A ghost left from an earlier best would no longer match the new best ride, so it is deleted.
    // If there was none, remove returns false and nothing is logged.
    if (std::filesystem::remove(path, ec)) Log::Info("Ghost removed: the best ride of level " + std::to_string(level) + " was not seen whole");
    return;
  }
  std::string error;
  if (GhostFile::Save(path.string(), *track, error))
    Log::Info("Ghost written to " + path.string() + " (" + std::to_string(track->Samples.size()) + " samples of " +
              std::to_string(track->Parts.size()) + " parts)");
  else
    Log::Warning("Ghost not written: " + error);
}

bool RideRecorder::Beats(const RideOutcome& outcome) const {
  if (outcome.End != RideEnd::Won) return false;
  const std::filesystem::path path = BestRide(m_Folder.parent_path(), outcome.Level);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  const ReplayFileResult kept = ReplayFile::Load(path.string());
  // A best file that cannot be loaded gives no time to compare with, so any won ride replaces it.
  if (!kept.Recording) {
    Log::Warning("Replaced the best ride: " + kept.Error);
    return true;
  }
  // A tie keeps the older ride: against a kept 41.5 s, 41.4 wins and 41.5 does not.
  return outcome.ClockSeconds < kept.Recording->Outcome.ClockSeconds;
}

void RideRecorder::Save(const std::filesystem::path& path) {
  std::string error;
  if (ReplayFile::Save(path.string(), m_Recording, error))
    Log::Info("Ride written to " + path.string());
  else
    Log::Warning("Ride not recorded: " + error);
}

}  // namespace crash
