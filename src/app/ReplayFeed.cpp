/*
 * Pushes recorded input into a world frame by frame and compares the way the ride ends with the
 * recording. NextFrame comes before each frame and moves m_Next on, EarlyUpdate feeds the rest of
 * that same frame's input, and EndFrame, registered with the highest order, keeps the end and the
 * state hash. Finish fills both in when no end was heard; it asks the world, so it has to come
 * before Detach.
 */
#include "app/ReplayFeed.h"

#include <climits>
#include <cstdio>

#include "app/Autopilot.h"
#include "app/InputScriptHooks.h"
#include "app/StateHash.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

std::string Describe(const RideOutcome& outcome) {
  char text[96];
  std::snprintf(text, sizeof text, "level %d %s at %.2f s on the level clock, hash %s", outcome.Level,
                RideEndName(outcome.End), outcome.ClockSeconds, StateHash::Text(outcome.FinalHash).c_str());
  return text;
}

}  // namespace

class ReplayFeed::FrameEnd : public FrameSystem {
 public:
  explicit FrameEnd(ReplayFeed& feed) : m_Feed(feed) {}
  void BeforeRender() override { m_Feed.EndFrame(); }

 private:
  ReplayFeed& m_Feed;
};

ReplayFeed::ReplayFeed(RideRecording recording) : m_Recording(std::move(recording)) {}

ReplayFeed::~ReplayFeed() { Detach(); }

void ReplayFeed::Attach(World& world) {
  m_World = &world;
  m_Ends = std::make_unique<RideEndWatch>(world);
  m_FrameEnd = std::make_unique<FrameEnd>(*this);
  // Where the autopilot fed its keys when the ride was recorded (it is off in a replay).
  world.AddSystem(*this, Autopilot::kFrameOrder);
  world.AddSystem(*m_FrameEnd, INT_MAX);
}

// A second call does nothing, so the destructor may follow an explicit Detach. Both systems leave
// the world before m_Ends goes, because EndFrame uses it without a check.
void ReplayFeed::Detach() {
  if (!m_World) return;
  m_World->RemoveSystem(*m_FrameEnd);
  m_World->RemoveSystem(*this);
  m_Ends.reset();
  m_World = nullptr;
}

// m_Next moves on before the frame runs, so the frame under way is m_Next - 1. Once all frames are
// played, at() throws std::out_of_range.
float ReplayFeed::NextFrame(Input& input) {
  const RecordedFrame& frame = m_Recording.Frames.at(m_Next++);
  for (const InputEvent& e : frame.BeforeFrame) input.Apply(e);
  for (const VideoAnswer answer : frame.VideoAnswers)
    if (const InputScriptHooks::VideoHook& hook = InputScriptHooks::Video()) hook(answer);
  return frame.Seconds;
}

void ReplayFeed::EarlyUpdate(float, float) {
  if (m_Ends) m_Ends->Listen();
  // Listening comes first because the end of a live ride still counts. Before the first NextFrame,
  // m_Next - 1 would wrap round to a huge index.
  if (m_Next == 0 || m_Live) return;
  for (const InputEvent& e : m_Recording.Frames[m_Next - 1].DuringFrame) m_World->GetInput().Apply(e);
}

void ReplayFeed::EndFrame() {
  std::optional<RideEndWatch::End> end = m_Ends->TakeEnd();
  if (!end) return;
  m_End = std::move(end);
  m_FinalHash = StateHash::Of(*m_World);
  m_EndedAt = m_World->GetTime().UnscaledTime();
}

void ReplayFeed::Finish() {
  // Nothing ran: there is no game to ask how the ride stands.
  if (m_End || !m_World || m_Next == 0) return;
  // Where the recorder kept a ride the run stopped in: after the last frame.
  m_End = RideEndWatch::Unfinished(*m_World);
  m_FinalHash = StateHash::Of(*m_World);
}

bool ReplayFeed::Matched() const {
  if (m_Live) return true;
  if (!m_End) return false;
  // The hash is held apart from the heard outcome, so a copy receives it before the whole outcome
  // is compared.
  RideOutcome replayed = m_End->Outcome;
  replayed.FinalHash = m_FinalHash;
  return replayed == m_Recording.Outcome;
}

std::string ReplayFeed::Report() const {
  const std::string recorded = "recorded: " + Describe(m_Recording.Outcome);
  RideOutcome replayed = m_End ? m_End->Outcome : RideOutcome{};
  replayed.FinalHash = m_FinalHash;
  if (m_Live)
    return "Replay: taken over after " + std::to_string(m_Next) + " recorded frames; the ride went on live: " +
           (m_End ? Describe(replayed) : "not ended");
  if (!m_End) return "Replay: the ride did not end in " + std::to_string(m_Next) + " frames (" + recorded + ")";
  return "Replay: " + Describe(replayed) + " after " + std::to_string(m_Next) + " frames; " +
         (Matched() ? "the same as recorded" : "DIFFERENT from the recording (" + recorded + ")");
}

}  // namespace crash
