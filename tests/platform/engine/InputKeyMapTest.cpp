// The key map between the keys a device names and the keys the game reads: a moved key plays its
// control, the key it left plays nothing, two device keys standing for one game key hold it until
// both are up, and observers hear (and Apply feeds back) game keys, past the map.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Input.h"

namespace crash {
namespace {

Input WithForwardOnZ() {
  Input input;
  // "Forward" moved from W to Z; the pad's trigger also stands for W.
  input.SetKeyMap({{"W", {}}, {"Z", {"W"}}, {"Pad Right Trigger", {"Pad Right Trigger", "W"}}});
  return input;
}

TEST(InputKeyMap, AMovedKeyPlaysItsControlAndTheOldKeyNothing) {
  Input input = WithForwardOnZ();
  input.BeginFrame();
  input.PressKey("W");
  EXPECT_FALSE(input.GetKey("W"));
  input.PressKey("Z");
  EXPECT_TRUE(input.GetKeyDown("W"));
  EXPECT_FALSE(input.GetKey("Z"));
  EXPECT_EQ(input.DeviceKeysDown(), (std::vector<std::string>{"W", "Z"}));
  input.PressKey("Q");  // not in the map: its own game key
  EXPECT_TRUE(input.GetKey("Q"));
}

TEST(InputKeyMap, AGameKeyHeldByTwoDeviceKeysIsUpOnlyWhenBothAre) {
  Input input = WithForwardOnZ();
  input.BeginFrame();
  input.PressKey("Z");
  input.PressKey("Pad Right Trigger");
  EXPECT_TRUE(input.GetKey("Pad Right Trigger"));
  input.BeginFrame();
  input.ReleaseKey("Z");
  EXPECT_TRUE(input.GetKey("W"));
  EXPECT_FALSE(input.GetKeyUp("W"));
  input.ReleaseKey("Pad Right Trigger");
  EXPECT_FALSE(input.GetKey("W"));
  EXPECT_TRUE(input.GetKeyUp("W"));
}

TEST(InputKeyMap, ObserversHearGameKeysAndApplyFeedsThemPastTheMap) {
  Input input = WithForwardOnZ();
  std::vector<InputEvent> heard;
  input.SetObserver([&](const InputEvent& e) { heard.push_back(e); });
  input.PressKey("Z");
  input.ReleaseKey("Z");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].Key, "W");
  EXPECT_EQ(heard[1].Key, "W");

  Input replayed = WithForwardOnZ();  // the same map: a recorded W must not be dropped as a device W
  replayed.Apply(heard[0]);
  EXPECT_TRUE(replayed.GetKey("W"));
}

TEST(InputKeyMap, ANewMapLetsGoOfTheKeysHeldThroughTheOld) {
  Input input = WithForwardOnZ();
  input.PressKey("Z");
  input.SetKeyMap({});
  EXPECT_FALSE(input.GetKey("W"));
  input.ReleaseKey("Z");  // already let go: no stray release of a Z never pressed as a game key
  EXPECT_FALSE(input.GetKeyUp("Z"));
}

}  // namespace
}  // namespace crash
