/*
 * Logs the world's state hash before rendering, in the first frame that reaches each awaited
 * second of game time.
 */
#include "app/StateHashLog.h"

#include <string>

#include "app/StateHash.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {

// After every other system: the line describes the frame as it is drawn.
constexpr int kAfterEverySystem = 1 << 30;

StateHashLog::StateHashLog(World& world) : m_World(world) { world.AddSystem(*this, kAfterEverySystem); }

StateHashLog::~StateHashLog() { m_World.RemoveSystem(*this); }

void StateHashLog::BeforeRender() {
  const Time& time = m_World.GetTime();
  if (time.GameTime() < static_cast<double>(m_NextSecond)) return;
  // Skipped seconds get no line of their own: a jump from 11.9 to 14.2 logs 14 and waits for 15.
  m_NextSecond = static_cast<long>(time.GameTime()) + 1;
  Log::Info("State hash at " + std::to_string(m_NextSecond - 1) + " s (frame " + std::to_string(time.FrameCount()) +
            "): " + StateHash::Text(StateHash::Of(m_World)));
}

}  // namespace crash
