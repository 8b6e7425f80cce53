#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one as
// phones have (functions loaded through epoxy), current on the main thread while the window
// lives. Under SDL's offscreen video driver
// (SDL_VIDEODRIVER=offscreen: Mesa, no X server) it renders into an invisible surface, which is
// how tests take screenshots. Only one window at a time.

#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>

#include "platform/engine/Input.h"
#include "platform/render/DisplayEvents.h"
#include "platform/render/GlDialect.h"

namespace crash {

struct WindowOptions {
  std::string Title = "Crashline";
  int Width = 1280;   // pixels
  int Height = 720;
  bool Vsync = true;
  bool Resizable = true;
  GlDialect Dialect = GlDialect::Desktop;
};

class Window {
 public:
  /// Opens the window and makes its GL context current. Returns nullptr and sets `error` when
  /// it cannot: no display (SDL found only a display-less driver it was not asked to use), no
  /// context of the asked-for flavour (GL 3.3 core or ES 3.0), or SDL failing to start.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drawable size in pixels.
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  void SetSize(int width, int height);
  /// Waits for the display's refresh on Swap; false when the driver refuses.
  bool SetVsync(bool on);
  /// SDL's offscreen driver: nobody sees the frames, so nobody waits for them either.
  bool IsOffscreen() const { return m_Offscreen; }
  /// The SDL video driver in use ("x11", "wayland", "offscreen").
  std::string DriverName() const;

  /// Feeds every pending SDL event, the drawable size and whether a touch screen is attached to
  /// `input`; says whether the player asked to close the window and whether the focus went or
  /// came back.
  DisplayEvents PumpEvents(Input& input);
  /// Whether a touch screen (not a touchpad) is attached.
  static bool HasTouchScreen();
  /// The first display's density, dots per inch, when SDL knows it.
  static std::optional<float> ScreenDensity();
  /// Shows the frame drawn since the last swap.
  void Swap();

 private:
  Window(SDL_Window* window, SDL_GLContext context, bool offscreen);
  void RefreshSize();

  SDL_Window* m_Window;
  SDL_GLContext m_Context;
  bool m_Offscreen;
  int m_Width = 0;
  int m_Height = 0;
};

}  // namespace crash
