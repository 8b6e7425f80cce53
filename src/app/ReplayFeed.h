#pragma once
// Plays a recorded ride (`crashline --replay FILE`): the main loop asks it for each frame's
// length and lets it feed the frame's "before" input in place of the platform's events and any
// script; during the frame, where the autopilot fed its keys when it was recorded, it feeds the
// frame's "during" input. Video answers go where a script's "video" lines go. After the last
// recorded frame it tells how the ride ended, with the state hash at the same point of the frame
// the recorder took it, and whether both agree with the recording.
// The run itself must start as the recorded one did: same seed, start shortcut, native answer
// and settings (ReplaySaveFolder), no autopilot; main thread only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/RideEndWatch.h"
#include "app/RideRecording.h"
#include "platform/engine/FrameSystem.h"

namespace crash {

class Input;
class World;

class ReplayFeed : public FrameSystem {
 public:
  explicit ReplayFeed(RideRecording recording);
  ~ReplayFeed() override;
  ReplayFeed(const ReplayFeed&) = delete;
  ReplayFeed& operator=(const ReplayFeed&) = delete;

  const RideRecording& Recording() const { return m_Recording; }
  /// Joins the world's frame loop; before its first frame.
  void Attach(World& world);
  /// Detaches; before the world goes.
  void Detach();

  /// Feeds the next frame's input before the frame and gives its length; not on the last frame.
  float NextFrame(Input& input);
  bool OnLastFrame() const { return m_Next >= m_Recording.Frames.size(); }
  /// The recorded frames played so far.
  std::size_t Played() const { return m_Next; }
  /// The ride goes on live from the next frame: nothing more is fed; its end is still heard.
  void TakeOver() { m_Live = true; }
  /// A ride's end has been heard (the frame it came in is over), at this unscaled world time.
  std::optional<double> EndedAt() const { return m_EndedAt; }
  /// After the last frame: a replay whose last frame ended no ride stops it unfinished.
  void Finish();
  /// How the replay ended, as one line, and whether it matched the recording (a ride taken over
  /// says where and how it ended live, and counts as matched).
  std::string Report() const;
  bool Matched() const;

  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;

 private:
  class FrameEnd;
  void EndFrame();

  RideRecording m_Recording;
  World* m_World = nullptr;
  std::size_t m_Next = 0;  // the frame after the one running
  std::unique_ptr<RideEndWatch> m_Ends;
  std::unique_ptr<FrameEnd> m_FrameEnd;
  std::optional<RideEndWatch::End> m_End;  // the ride's end heard in the frame just run
  std::uint64_t m_FinalHash = 0;
  std::optional<double> m_EndedAt;
  bool m_Live = false;
};

}  // namespace crash
