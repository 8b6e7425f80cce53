/*
 * Renders a world at the window's current drawable size, shows it, and reads a frame back as a
 * picture.
 */
#include "platform/render/WindowDisplay.h"

#include "platform/render/Screenshot.h"

namespace crash {

WindowDisplay::WindowDisplay(std::unique_ptr<Window> window) : m_Window(std::move(window)) {}

void WindowDisplay::Draw(const World& world) { m_Renderer.Render(world, m_Window->Width(), m_Window->Height()); }

void WindowDisplay::Present() {
  // The pacer is told only after the swap returns.
  m_Window->Swap();
  m_Pacer.FrameSubmitted();
}

std::optional<Image> WindowDisplay::Capture() {
  return Screenshot::ReadBackBuffer(m_Window->Width(), m_Window->Height());
}

}  // namespace crash
