#include "platform/gamepad/Gamepads.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace crash {
namespace {

float StickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

Gamepads::Gamepads() {
  // SDL drops pad presses while no window of the process has the keyboard focus; a window that
  // lost it pauses the game anyway, and an offscreen window never has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  m_Ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!m_Ready) {
    Log::Warning(std::string("Gamepads: no game-controller support (") + SDL_GetError() + "); keyboard and pointer only");
    return;
  }
  // The state is read each frame; events would only pile up where no window pumps them.
  SDL_GameControllerEventState(SDL_IGNORE);
  SDL_JoystickEventState(SDL_IGNORE);
}

Gamepads::~Gamepads() {
  if (!m_Ready) return;
  for (Pad& pad : m_Pads) SDL_GameControllerClose(pad.Controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

GamepadState Gamepads::ReadState(SDL_GameController* controller) {
  GamepadState state;
  for (std::size_t i = 0; i < state.Buttons.size(); ++i)
    state.Buttons[i] = SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(i)) != 0;
  for (std::size_t i = 0; i < state.Axes.size(); ++i)
    state.Axes[i] = StickValue(SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(i)));
  return state;
}

bool Gamepads::IsOpen(SDL_JoystickID id) const {
  return std::any_of(m_Pads.begin(), m_Pads.end(), [id](const Pad& pad) { return pad.Id == id; });
}

bool Gamepads::OpenNew() {
  bool opened = false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i) || IsOpen(SDL_JoystickGetDeviceInstanceID(i))) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (!controller) continue;
    const char* name = SDL_GameControllerName(controller);
    Pad pad{controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)), name ? name : "gamepad", {}};
    Log::Info("Gamepad connected: " + pad.Name);
    m_Pads.push_back(std::move(pad));
    opened = true;
  }
  return opened;
}

void Gamepads::CloseGone() {
  std::erase_if(m_Pads, [](const Pad& pad) {
    if (SDL_GameControllerGetAttached(pad.Controller)) return false;
    Log::Info("Gamepad removed: " + pad.Name);
    SDL_GameControllerClose(pad.Controller);
    return true;
  });
}

void Gamepads::Pump(Input& input) {
  if (!m_Ready) return;
  SDL_GameControllerUpdate();
  CloseGone();
  // A pad just opened reads as idle until its state is fetched once more.
  if (OpenNew()) SDL_GameControllerUpdate();
  std::set<std::string> held;
  for (Pad& pad : m_Pads) {
    pad.Held = GamepadKeys::Held(ReadState(pad.Controller), pad.Held);
    held.insert(pad.Held.begin(), pad.Held.end());
  }
  for (const std::string& key : m_Fed)
    if (!held.count(key)) input.ReleaseKey(key);
  for (const std::string& key : held)
    if (!m_Fed.count(key)) input.PressKey(key);
  m_Fed = std::move(held);
}

}  // namespace crash
