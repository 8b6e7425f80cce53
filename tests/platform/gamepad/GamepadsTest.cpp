// Gamepads through SDL's game-controller layer, with a pad made by SDL's virtual joysticks: it is
// found when plugged in, its buttons, stick and trigger reach the input layer as device keys (and
// through the key map as game keys), and unplugging it lets go of everything it held.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Input.h"
#include "platform/gamepad/Gamepads.h"
#include "platform/gamepad/VirtualGamepad.h"

namespace crash {
namespace {

TEST(Gamepads, APadPluggedInPlaysKeysUntilItIsUnplugged) {
  Gamepads gamepads;
  Input input;
  input.SetKeyMap({{"Pad A", {"Pad A", "Space"}}});
  gamepads.Pump(input);
  EXPECT_EQ(gamepads.Count(), 0);

  auto pad = std::make_unique<VirtualGamepad>();
  ASSERT_TRUE(pad->Plugged());
  pad->SetButton(GamepadButton::A, true);
  pad->SetAxis(GamepadAxis::LeftX, -1);
  pad->SetAxis(GamepadAxis::RightTrigger, 1);
  input.BeginFrame();
  gamepads.Pump(input);
  EXPECT_EQ(gamepads.Count(), 1);
  EXPECT_TRUE(input.GetKeyDown("Space"));
  EXPECT_TRUE(input.GetKey("Pad A"));
  EXPECT_TRUE(input.GetKey("Pad Left Stick Left"));
  EXPECT_TRUE(input.GetKey("Pad Right Trigger"));

  pad->SetAxis(GamepadAxis::RightTrigger, 0);
  input.BeginFrame();
  gamepads.Pump(input);
  EXPECT_TRUE(input.GetKeyUp("Pad Right Trigger"));
  EXPECT_TRUE(input.GetKey("Space"));

  pad.reset();
  input.BeginFrame();
  gamepads.Pump(input);
  EXPECT_EQ(gamepads.Count(), 0);
  EXPECT_FALSE(input.GetKey("Space"));
  EXPECT_FALSE(input.GetKey("Pad Left Stick Left"));
}

}  // namespace
}  // namespace crash
