#include "platform/render/FramePacer.h"

namespace crash {

FramePacer::~FramePacer() {
  for (GLsync fence : m_Fences)
    if (fence) glDeleteSync(fence);
}

void FramePacer::WaitForFreeSlot() {
  GLsync& oldest = m_Fences[m_Next];
  if (!oldest) return;
  glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
  glDeleteSync(oldest);
  oldest = nullptr;
}

void FramePacer::FrameSubmitted() {
  GLsync& slot = m_Fences[m_Next];
  if (slot) glDeleteSync(slot);
  slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Without a flush the fence would wait in the driver until the next frame's first commands.
  glFlush();
  m_Next = (m_Next + 1) % kFramesInFlight;
}

}  // namespace crash
