#pragma once
// The gamepads plugged in, through SDL's game-controller layer, fed to the input layer as device
// keys (GamepadKeys). Pads come and go while the game runs: each Pump looks for new ones and
// lets go of the keys of one unplugged. Reads the pads' state itself rather than their events,
// so it works the same with a window (whose event pump drops what it does not know) and without
// one. Without a game-controller layer (SDL cannot start it) there are simply no pads.
// Main thread only.

#include <SDL2/SDL.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/GamepadKeys.h"
#include "platform/engine/Input.h"

namespace crash {

class Gamepads {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Opens pads plugged in since the last call, closes those gone, and feeds the keys held.
  void Pump(Input& input);
  int Count() const { return static_cast<int>(m_Pads.size()); }

  /// The state of an open pad as GamepadKeys reads it.
  static GamepadState ReadState(SDL_GameController* controller);

 private:
  struct Pad {
    SDL_GameController* Controller = nullptr;
    SDL_JoystickID Id = -1;
    std::string Name;
    std::set<std::string> Held;
  };

  /// Whether it opened any.
  bool OpenNew();
  void CloseGone();
  bool IsOpen(SDL_JoystickID id) const;

  bool m_Ready = false;
  std::vector<Pad> m_Pads;
  /// The device keys fed as held, of all pads together.
  std::set<std::string> m_Fed;
};

}  // namespace crash
