// The controls' keys: the key map they make for the input layer (the keyboard's keys and the
// gamepad's), moving a control to another key, refusing a key in use or reserved, and the
// bindings kept in the settings file (a bad stored key reported and left out).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/ControlBindings.h"
#include "platform/engine/Input.h"
#include "platform/framework/SettingStore.h"

namespace crash {
namespace {

/// Presses `device` on an input layer with `bindings`' map and says which game keys are held.
bool Plays(const ControlBindings& bindings, const std::string& device, const std::string& game) {
  Input input;
  input.SetKeyMap(bindings.KeyMap());
  input.PressKey(device);
  return input.GetKey(game);
}

TEST(ControlBindings, TheDefaultsLeaveTheKeyboardAsItIsAndThePadPlaysTheControls) {
  const ControlBindings defaults;
  struct Case {
    const char* Device;
    const char* Game;
  };
  for (const Case& c : {Case{"W", "W"}, Case{"Space", "Space"}, Case{"Escape", "Escape"}, Case{"Up", "Up"},
                        Case{"Pad Right Trigger", "W"}, Case{"Pad Left Stick Left", "A"}, Case{"Pad A", "Space"},
                        Case{"Pad A", "Pad A"}, Case{"Pad Right Shoulder", "Left Shift"}, Case{"Pad Start", "Escape"},
                        Case{"Pad DPad Down", "Pad DPad Down"}})
    EXPECT_TRUE(Plays(defaults, c.Device, c.Game)) << c.Device << " -> " << c.Game;
}

}  // namespace
}  // namespace crash
