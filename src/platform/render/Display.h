#pragma once
// Where frames go: a window with a renderer, or nowhere (headless runs, which never touch SDL
// or GL). The main loop talks only to this.

#include <optional>

#include "platform/render/DisplayEvents.h"
#include "platform/render/Image.h"

namespace crash {

class Input;
class World;

class Display {
 public:
  virtual ~Display() = default;
  /// Feeds this frame's window events to `input` and says what else happened.
  virtual DisplayEvents PumpEvents(Input& input) = 0;
  /// Draws the world's scene for this frame.
  virtual void Draw(const World& world) = 0;
  /// The frame drawn last, before it is presented; nothing when this display draws nothing.
  virtual std::optional<Image> Capture() = 0;
  /// Shows the drawn frame.
  virtual void Present() = 0;
  /// True when frames are really drawn (a GL context exists).
  virtual bool Draws() const = 0;
};

}  // namespace crash
