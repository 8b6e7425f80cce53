#pragma once
// Records every ride of a run of the game (see RideRecording): it hears every input fed to the
// world's input layer and each frame's length, and when a ride ends it writes the run so far to
// the save folder's "Replays" folder:
//   level<N>-last.ride   the last ride of level N, always
//   level<N>-best.ride   the best survival ride of level N: won, on the shortest level clock
//   level<N>-best.ghost  its ghost (GhostRecorder), when the recording saw the whole ride
// Each level keeps only these: a newer ride replaces the older file. A file that cannot be written is a warning; the game goes on.
//
// Frames are cut by two frame systems: one first of all in the early update (what came before
// is the frame's "before" input), one last of all before rendering (the frame is complete; a
// ride that ended in it is written now, with the state hash at that point). A run that stops
// while a ride is under way keeps it as the level's last ride, unfinished.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/GhostRecorder.h"
#include "app/RideEndWatch.h"
#include "app/RideRecording.h"
#include "platform/engine/FrameSystem.h"

namespace crash {

class World;

class RideRecorder : public FrameSystem {
 public:
  static constexpr const char* kFolderName = "Replays";

  /// `start` holds the run's seed, start shortcut, native answer and settings text.
  RideRecorder(World& world, RideRecording start, std::filesystem::path saveFolder);
  ~RideRecorder() override;
  RideRecorder(const RideRecorder&) = delete;
  RideRecorder& operator=(const RideRecorder&) = delete;

  /// The answer the next rewarded video gets, set before the frame (a script's "video" line).
  void NoteVideoAnswer(VideoAnswer answer) { m_Current.VideoAnswers.push_back(answer); }
  /// The run stops: a ride under way is kept as the level's last, unfinished.
  void Finish();
  /// The recording goes on from a ride under way (a replay taken over mid-ride).
  void ContinueRide() { m_Ends.NoteUnderway(); }
  /// The run so far: its start and the frames recorded.
  const RideRecording& Recording() const { return m_Recording; }

  /// The file names of a level's two recordings.
  static std::filesystem::path LastRide(const std::filesystem::path& saveFolder, int level);
  static std::filesystem::path BestRide(const std::filesystem::path& saveFolder, int level);

  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;

 private:
  class FrameEnd;
  void Hear(const InputEvent& event);
  void EndFrame();
  void Write(const RideEndWatch::End& end);
  /// True when `outcome` beats the best ride kept for its level.
  bool Beats(const RideOutcome& outcome) const;
  void Save(const std::filesystem::path& path);
  /// The best ride's ghost beside it; an older one goes when this ride has none.
  void SaveGhost(int level);

  World& m_World;
  std::filesystem::path m_Folder;
  RideRecording m_Recording;
  RecordedFrame m_Current;
  bool m_InFrame = false;
  RideEndWatch m_Ends;
  GhostRecorder m_Ghost;
  std::unique_ptr<FrameEnd> m_FrameEnd;
};

}  // namespace crash
