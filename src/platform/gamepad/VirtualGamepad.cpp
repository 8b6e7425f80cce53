/*
 * Creates a software game controller through SDL and sets its buttons and axes from code. The
 * constructor starts the subsystem, attaches the device, opens it and puts it at rest; the
 * destructor undoes these steps in reverse. Without an open joystick the setters do nothing.
 */
#include "platform/gamepad/VirtualGamepad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace crash {

VirtualGamepad::VirtualGamepad() {
  m_Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Crashline virtual pad";
  if (m_Started) m_DeviceIndex = SDL_JoystickAttachVirtualEx(&desc);
  if (m_DeviceIndex >= 0) m_Joystick = SDL_JoystickOpen(m_DeviceIndex);
  if (!m_Joystick) {
    Log::Warning(std::string("Virtual gamepad: SDL could not make one (") + SDL_GetError() + ")");
    return;
  }
  // Puts the triggers at their low end; a raw 0 would mean half pulled.
  LetGo();
}

VirtualGamepad::~VirtualGamepad() {
  if (m_Joystick) {
    SDL_JoystickClose(m_Joystick);
    SDL_JoystickDetachVirtual(m_DeviceIndex);
  }
  // Tied to m_Started rather than the joystick, as the subsystem may have started though attaching
  // failed.
  if (m_Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void VirtualGamepad::SetButton(GamepadButton button, bool down) {
  // The enumerator's number is the SDL button index, so the order of GamepadButton matters.
  if (m_Joystick) SDL_JoystickSetVirtualButton(m_Joystick, static_cast<int>(button), down ? 1 : 0);
}

void VirtualGamepad::SetAxis(GamepadAxis axis, float value) {
  if (!m_Joystick) return;
  // A virtual axis spans the whole raw range; a trigger at rest is its lowest end.
  const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  // A trigger maps 0 to -32768 and 1 to 32767; a stick maps -1 to -32767 and 0 to 0.
  const float raw = trigger ? std::clamp(value, 0.0f, 1.0f) * 65535.0f - 32768.0f : std::clamp(value, -1.0f, 1.0f) * 32767.0f;
  SDL_JoystickSetVirtualAxis(m_Joystick, static_cast<int>(axis), static_cast<Sint16>(std::lround(raw)));
}

void VirtualGamepad::LetGo() {
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) SetButton(static_cast<GamepadButton>(b), false);
  for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a) SetAxis(static_cast<GamepadAxis>(a), 0);
}

}  // namespace crash
