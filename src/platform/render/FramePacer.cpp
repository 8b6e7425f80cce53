#include "platform/render/FramePacer.h"

namespace crash {

FramePacer::~FramePacer() {
  if (m_Fence) glDeleteSync(m_Fence);
}

void FramePacer::WaitForPreviousFrame() {
  if (!m_Fence) return;
  glClientWaitSync(m_Fence, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
  glDeleteSync(m_Fence);
  m_Fence = nullptr;
}

void FramePacer::FrameSubmitted() {
  if (m_Fence) glDeleteSync(m_Fence);
  m_Fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace crash
