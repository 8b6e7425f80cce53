#include "platform/render/FramePacer.h"

namespace crash {

FramePacer::~FramePacer() {
  if (m_Previous) glDeleteSync(m_Previous);
}

void FramePacer::FrameSubmitted() {
  GLsync current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Hands this frame's last commands to the rasteriser before waiting for the one before.
  glFlush();
  if (m_Previous) {
    glClientWaitSync(m_Previous, 0, GL_TIMEOUT_IGNORED);
    glDeleteSync(m_Previous);
  }
  m_Previous = current;
}

}  // namespace crash
