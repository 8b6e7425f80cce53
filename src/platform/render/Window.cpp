#include "platform/render/Window.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/WindowEvents.h"

namespace crash {
namespace {

// SDL falls back to these when it finds no display; a window there shows nothing to anyone.
bool IsDisplaylessDriver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool DriverWasRequested(const char* name) {
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested && name && SDL_strcasestr(requested, name) != nullptr;
}

void RequestContext(GlDialect dialect, bool multisample) {
  const bool es = dialect == GlDialect::Es;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

const char* ContextName(GlDialect dialect) { return dialect == GlDialect::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

// The context SDL made is of the flavour asked for and at least its version.
bool IsUsable(SDL_GLContext context, GlDialect dialect) {
  if (!context || CurrentGlDialect() != dialect) return false;
  return epoxy_gl_version() >= (dialect == GlDialect::Es ? 30 : 33);
}

// Unless told which driver to use, try only desktop displays that are there: probing Wayland
// without a compositor prints errors, and SDL's display-less fallbacks would show nothing.
void ChooseDesktopDrivers() {
  if (SDL_getenv("SDL_VIDEODRIVER")) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  ChooseDesktopDrivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display found (") + SDL_GetError() + ")";
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = IsDisplaylessDriver(driver);
  if (offscreen && !DriverWasRequested(driver)) {
    error = "no display found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Smooth edges where a GPU offers them; a plain context on software GL or when refused.
  for (bool multisample : {true, false}) {
    RequestContext(options.Dialect, multisample);
    SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.Width, options.Height, flags);
    if (!window) {
      error = std::string("cannot open a window (") + SDL_GetError() + ")";
      continue;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    const bool usable = IsUsable(context, options.Dialect);
    if (!usable || (multisample && IsSoftwareRasterizer())) {
      if (!usable) error = std::string("no ") + ContextName(options.Dialect) + " context (" + SDL_GetError() + ")";
      if (context) SDL_GL_DeleteContext(context);
      SDL_DestroyWindow(window);
      continue;
    }
    std::unique_ptr<Window> result(new Window(window, context, offscreen));
    result->SetVsync(options.Vsync && !offscreen);
    // ES draws multisampled whenever the surface has samples; desktop GL is switched on.
    if (multisample && options.Dialect == GlDialect::Desktop) glEnable(GL_MULTISAMPLE);
    Log::Info("Window " + std::to_string(result->Width()) + "x" + std::to_string(result->Height()) + " on " +
              result->DriverName() + ", " + ContextName(options.Dialect) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return result;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

Window::Window(SDL_Window* window, SDL_GLContext context, bool offscreen)
    : m_Window(window), m_Context(context), m_Offscreen(offscreen) {
  RefreshSize();
}

Window::~Window() {
  SDL_GL_DeleteContext(m_Context);
  SDL_DestroyWindow(m_Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(m_Window, width, height);
  RefreshSize();
}

bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

std::string Window::DriverName() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void Window::RefreshSize() { SDL_GL_GetDrawableSize(m_Window, &m_Width, &m_Height); }

DisplayEvents Window::PumpEvents(Input& input) {
  DisplayEvents events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const WindowEventResult result = WindowEvents::Apply(event, input, m_Width, m_Height);
    if (result.Resized) RefreshSize();
    events.Quit = events.Quit || result.Quit;
    events.FocusLost = events.FocusLost || result.FocusLost;
    events.FocusGained = events.FocusGained || result.FocusGained;
  }
  input.SetScreenSize(m_Width, m_Height);
  if (!input.HasTouchScreen()) input.SetHasTouchScreen(HasTouchScreen());
  return events;
}

bool Window::HasTouchScreen() {
  // A touchpad is a touch device too, but it moves the pointer like a mouse.
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
    if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
  return false;
}

std::optional<float> Window::ScreenDensity() {
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0) return std::nullopt;
  return diagonal;
}

void Window::Swap() { SDL_GL_SwapWindow(m_Window); }

}  // namespace crash
