// A gamepad's state as device keys: buttons by name, stick directions and triggers past a mark,
// and kept down until they come back below a lower one.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/GamepadKeys.h"

namespace crash {
namespace {

struct Case {
  const char* What;
  GamepadAxis Axis;
  float Value;
  // Keys held after the previous reading. They decide which of the two marks applies to the same
  // axis value.
  std::set<std::string> Before;
  std::set<std::string> Held;
};

class GamepadKeysAxis : public ::testing::TestWithParam<Case> {};

TEST_P(GamepadKeysAxis, HoldsItsKeyPastTheMarks) {
  const Case& c = GetParam();
  GamepadState state;
  // The other axes and the buttons stay at their defaults, so a key that turns up unexpectedly
  // comes from this axis.
  state.Axis(c.Axis) = c.Value;
  EXPECT_EQ(GamepadKeys::Held(state, c.Before), c.Held) << c.What;
}

INSTANTIATE_TEST_SUITE_P(
    SticksAndTriggers, GamepadKeysAxis,
    ::testing::Values(
        Case{"left stick pushed left", GamepadAxis::LeftX, -0.8f, {}, {"Pad Left Stick Left"}},
        Case{"left stick a little right: not yet", GamepadAxis::LeftX, 0.4f, {}, {}},
        Case{"... but kept once held", GamepadAxis::LeftX, 0.4f, {"Pad Left Stick Right"}, {"Pad Left Stick Right"}},
        Case{"... and let go near the middle", GamepadAxis::LeftX, 0.2f, {"Pad Left Stick Right"}, {}},
        Case{"y down is down", GamepadAxis::LeftY, 0.9f, {}, {"Pad Left Stick Down"}},
        Case{"right stick up", GamepadAxis::RightY, -0.9f, {}, {"Pad Right Stick Up"}},
        Case{"right trigger pulled", GamepadAxis::RightTrigger, 1.0f, {}, {"Pad Right Trigger"}},
        Case{"left trigger resting", GamepadAxis::LeftTrigger, 0.1f, {}, {}}));

TEST(GamepadKeys, ButtonsAreKeysByNameAndScriptsNameThemWithOrWithoutSpaces) {
  GamepadState state;
  state.Button(GamepadButton::A) = true;
  state.Button(GamepadButton::DPadDown) = true;
  EXPECT_EQ(GamepadKeys::Held(state, {}), (std::set<std::string>{"Pad A", "Pad DPad Down"}));
  // ParseButton takes the name without the "Pad " prefix that the held keys carry, and gives
  // nullopt for a name it doesn't know.
  EXPECT_EQ(GamepadKeys::ParseButton("DPadDown"), GamepadButton::DPadDown);
  EXPECT_EQ(GamepadKeys::ParseButton("Right Shoulder"), GamepadButton::RightShoulder);
  EXPECT_EQ(GamepadKeys::ParseButton("Z"), std::nullopt);
}

}  // namespace
}  // namespace crash
