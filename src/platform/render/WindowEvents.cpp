/*
 * Translates one SDL event at a time into calls on the engine's Input and a small result for the
 * caller. Keys go by name, the mouse and fingers by pixel positions counted from the bottom-left,
 * which is why Apply needs the window size. What the caller itself must act on, such as a quit or
 * a focus change, comes back as flags in WindowEventResult. Nothing is kept between events.
 */
#include "platform/render/WindowEvents.h"

namespace crash {
namespace {

int PointerButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// SDL counts y down from the top edge, so subtracting from the height turns it up: in a window 720
// high, y 700 becomes 20.
Vec2 FromTop(int x, int y, int height) { return {static_cast<float>(x), static_cast<float>(height - y)}; }

void ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, Input& input, int width, int height) {
  Touch touch;
  // Finger ids are large numbers; the low bits tell fingers apart.
  touch.FingerId = static_cast<int>(finger.fingerId & 0x7fffffff);
  // SDL gives fingers as fractions of the window, so they are scaled to pixels: y 0.25 in a window
  // 800 high lands at 600, and dy 0.1 becomes -80.
  touch.Position = {finger.x * static_cast<float>(width), (1 - finger.y) * static_cast<float>(height)};
  touch.DeltaPosition = {finger.dx * static_cast<float>(width), -finger.dy * static_cast<float>(height)};
  touch.Phase = type == SDL_FINGERDOWN ? TouchPhase::Began : type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
  input.SetTouch(touch);
}

}  // namespace

std::string WindowEvents::KeyName(SDL_Keycode key) {
  // Symbols make poor names in input scripts and settings files; these keys go by their word.
  switch (key) {
    case SDLK_SLASH: return "Slash";
    case SDLK_BACKSLASH: return "Backslash";
    case SDLK_COMMA: return "Comma";
    case SDLK_PERIOD: return "Period";
    case SDLK_SEMICOLON: return "Semicolon";
    case SDLK_QUOTE: return "Quote";
    case SDLK_BACKQUOTE: return "Backquote";
    case SDLK_LEFTBRACKET: return "LeftBracket";
    case SDLK_RIGHTBRACKET: return "RightBracket";
    case SDLK_MINUS: return "Minus";
    case SDLK_EQUALS: return "Equals";
    default: return SDL_GetKeyName(key);
  }
}

WindowEventResult WindowEvents::Apply(const SDL_Event& event, Input& input, int width, int height) {
  WindowEventResult result;
  switch (event.type) {
    case SDL_QUIT:
      result.Quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // The reset comes before the app is suspended, so a key or touch held now does not stay down
      // on return.
      input.Reset();
      result.FocusLost = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      result.FocusGained = true;
      break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-downs; dropping them leaves one press for each physical
      // press.
      if (!event.key.repeat) input.PressKey(KeyName(event.key.keysym.sym));
      break;
    case SDL_KEYUP:
      input.ReleaseKey(KeyName(event.key.keysym.sym));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) input.MovePointer(FromTop(event.motion.x, event.motion.y, height));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // A click may arrive with no motion event before it, so the pointer is moved first and the
      // press lands where the button went down.
      input.MovePointer(FromTop(event.button.x, event.button.y, height));
      const int button = PointerButton(event.button.button);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PressPointer(button);
      } else {
        input.ReleasePointer(button);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      ApplyFinger(event.tfinger, event.type, input, width, height);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) result.Quit = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.Reset();  // keys released elsewhere never come back
        result.FocusLost = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) result.FocusGained = true;
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        input.SetScreenSize(event.window.data1, event.window.data2);
        result.Resized = true;
      }
      break;
    default:
      break;
  }
  return result;
}

}  // namespace crash
