#pragma once
// The forms of the game, by their row id in the "UIForm" table.

#include <cstdint>

namespace crash {

enum class UIFormId : std::uint8_t {
  Undefined = 0,  // names no form and is never opened
  DialogForm = 1,
  MenuForm = 100,
  SettingForm = 101,
  AboutForm = 102,
  SelectForm = 103,
  GameForm = 104,
  SelectLevelForm = 105,
  SelectVehicleForm = 106,
  PauseForm = 107,
  WinForm = 108,
  LoseForm = 109,
  LoadForm = 110,
  AdFailForm = 111,
  ControlsForm = 112,
};

}  // namespace crash
