#pragma once
// Keeps at most kFramesInFlight frames queued in the GL driver. A driver left alone runs ahead by
// many frames and then stalls for all of them at once (a software rasteriser especially); a short
// queue keeps every frame's time its own, while the CPU still prepares a frame as the one before
// is rasterised. Needs a current GL context for its whole life.

#include <epoxy/gl.h>

#include <array>

namespace crash {

class FramePacer {
 public:
  static constexpr int kFramesInFlight = 1;

  FramePacer() = default;
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  /// Before drawing a frame: waits until no more than kFramesInFlight - 1 earlier frames are unfinished.
  void WaitForFreeSlot();
  /// After a frame's last command.
  void FrameSubmitted();

 private:
  std::array<GLsync, kFramesInFlight> m_Fences{};  // a ring; the oldest at m_Next
  int m_Next = 0;
};

}  // namespace crash
