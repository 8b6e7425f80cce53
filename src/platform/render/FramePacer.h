#pragma once
// Keeps the GL driver at most one frame behind. A driver left alone runs ahead by many frames and
// then stalls for all of them at once (a software rasteriser especially). Once a frame has been
// handed over, the pacer waits for the frame before it to finish: the CPU prepares and submits a
// frame while the one before is still being rasterised, and every frame waits for exactly one.
// Needs a current GL context for its whole life.

#include <epoxy/gl.h>

namespace crash {

class FramePacer {
 public:
  FramePacer() = default;
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  /// After a frame's last command (its buffer swap): waits for the frame before it to finish.
  void FrameSubmitted();

 private:
  GLsync m_Previous = nullptr;
};

}  // namespace crash
