#pragma once
// Keeps at most one frame queued in the GL driver. A driver left alone runs ahead by several
// frames and then stalls for all of them at once (a software rasteriser especially); with one
// frame in flight every frame's time is its own while the CPU still overlaps the frame before.
// Needs a current GL context for its whole life.

#include <epoxy/gl.h>

namespace crash {

class FramePacer {
 public:
  FramePacer() = default;
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  /// Before drawing a frame: waits until the previous frame's commands have finished.
  void WaitForPreviousFrame();
  /// After a frame's last command.
  void FrameSubmitted();

 private:
  GLsync m_Fence = nullptr;
};

}  // namespace crash
