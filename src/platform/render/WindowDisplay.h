#pragma once
// The display of windowed runs: a Window and the Renderer drawing into it, the driver kept at most
// one frame behind (FramePacer).

#include <memory>

#include "platform/render/Display.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace crash {

class WindowDisplay : public Display {
 public:
  /// Takes the open window; its GL context must be current.
  explicit WindowDisplay(std::unique_ptr<Window> window);

  DisplayEvents PumpEvents(Input& input) override { return m_Window->PumpEvents(input); }
  void Draw(const World& world) override;
  std::optional<Image> Capture() override;
  void Present() override;
  bool Draws() const override { return true; }

  Window& GetWindow() { return *m_Window; }
  Renderer& GetRenderer() { return m_Renderer; }

 private:
  std::unique_ptr<Window> m_Window;  // declared first: the GL objects below go before the context
  Renderer m_Renderer;
  FramePacer m_Pacer;
};

}  // namespace crash
