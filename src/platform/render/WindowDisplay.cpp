#include "platform/render/WindowDisplay.h"

#include "platform/render/Screenshot.h"

namespace crash {

WindowDisplay::WindowDisplay(std::unique_ptr<Window> window) : m_Window(std::move(window)) {}

std::optional<Image> WindowDisplay::Capture() {
  return Screenshot::ReadBackBuffer(m_Window->Width(), m_Window->Height());
}

}  // namespace crash
