#pragma once
// Turns SDL window events into the engine's input: keys by SDL key name (punctuation keys by the
// word of their SDL key code instead of the symbol: "Slash", "Comma", "Minus"), mouse buttons as
// pointer 0 (left), 1 (right), 2 (middle), positions with the origin at the bottom-left, touch
// fingers in pixels. Mouse events SDL synthesises from touches are dropped: touches already
// drive pointer 0.

#include <SDL2/SDL.h>

#include <string>

#include "platform/engine/Input.h"

namespace crash {

struct WindowEventResult {
  bool Quit = false;     // the player closed the window
  bool Resized = false;  // the window has a new size (already passed to the input)
  /// The window lost the focus, or (on a phone) the app is about to go to the background.
  bool FocusLost = false;
  /// The focus came back, or the app came back to the foreground.
  bool FocusGained = false;
};

class WindowEvents {
 public:
  /// Applies one event to `input` for a window of `width` × `height` pixels.
  static WindowEventResult Apply(const SDL_Event& event, Input& input, int width, int height);
  /// The engine's name of a key.
  static std::string KeyName(SDL_Keycode key);
};

}  // namespace crash
