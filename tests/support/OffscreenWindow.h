#pragma once
// A real window and GL context on SDL's offscreen driver (Mesa, no display): what every test that
// draws opens, so pictures come out the same on a desktop, a server and CI.

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Window.h"

namespace crash::test {

/// Opens a `width` x `height` window without vsync; nullptr with `error` set when there is no GL.
inline std::unique_ptr<Window> OpenOffscreenWindow(int width, int height, std::string& error,
                                                   GlDialect dialect = GlDialect::Desktop) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions options;
  options.Title = "Crashline test";
  options.Width = width;
  options.Height = height;
  options.Vsync = false;
  options.Resizable = false;
  options.Dialect = dialect;
  return Window::Open(options, error);
}

}  // namespace crash::test
