#pragma once
// --state-hash: one log line each time the world's game time passes a whole second,
// "State hash at 12 s (frame 720): 0123456789abcdef", taken after the frame's updates, so two runs
// can be compared line by line and the first second they part told. Slow motion stretches the
// lines apart; a paused game writes none.

#include "platform/engine/FrameSystem.h"

namespace crash {

class World;

class StateHashLog : public FrameSystem {
 public:
  explicit StateHashLog(World& world);
  ~StateHashLog() override;
  StateHashLog(const StateHashLog&) = delete;
  StateHashLog& operator=(const StateHashLog&) = delete;

  void BeforeRender() override;

 private:
  World& m_World;
  long m_NextSecond = 1;
};

}  // namespace crash
