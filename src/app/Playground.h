#pragma once
// The physics playground (--playground): a sandbox for tuning physics and the renderer: a lit
// ground, a ramp, a stack of crates dropped onto it and a ball rolling down, seen by a fixed camera.
// In a window, Space drops another crate.

#include "app/GameHost.h"

namespace crash {

class Playground : public GameHost {
 public:
  std::string Name() const override { return "playground"; }
  void Start(World& world, const CommandLineOptions& options) override;
  void Stop(World& world) override;
};

}  // namespace crash
