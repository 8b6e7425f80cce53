#pragma once
// The --start LEVEL:VEHICLE shortcut: once the game has reached its menu, the run picks that
// level and vehicle as the level and vehicle lists would and starts the ride, opening a locked
// level or vehicle first. Levels outside 1..8 are refused with a warning (nothing starts). A
// frame system; it acts once. Main thread only.

#include "app/CommandLine.h"
#include "platform/engine/FrameSystem.h"

namespace crash {

class RideStart : public FrameSystem {
 public:
  explicit RideStart(StartChoice choice) : m_Choice(std::move(choice)) {}

  bool Done() const { return m_Done; }
  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;

 private:
  StartChoice m_Choice;
  bool m_Done = false;
};

}  // namespace crash
