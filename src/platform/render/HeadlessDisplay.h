#pragma once
// The display of headless runs: no window, no GL, nothing drawn.

#include "platform/render/Display.h"

namespace crash {

class HeadlessDisplay : public Display {
 public:
  DisplayEvents PumpEvents(Input&) override { return {}; }
  void Draw(const World&) override {}
  std::optional<Image> Capture() override { return std::nullopt; }
  void Present() override {}
  bool Draws() const override { return false; }
};

}  // namespace crash
