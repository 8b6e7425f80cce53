// What the player's hands ask of a replay: its own keys and buttons, and a take-over by any
// vehicle control before anything else.

#include <gtest/gtest.h>

#include <optional>

#include "app/ReplayControls.h"
#include "platform/engine/Input.h"

namespace crash {
namespace {

// The replay's buttons in these tests: one, "pause", in the square (0..100, 0..100).
std::optional<ReplayCommand> PauseButtonAt(Vec2 p) {
  if (p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100) return ReplayCommand::Pause;
  return std::nullopt;
}

// `orbiting` defaults to false, so the key and mouse tests read the hands as they are under the
// ride camera.
std::optional<ReplayCommand> Read(const Input& hands, bool orbiting = false) {
  return ReplayControls::Read(hands, PauseButtonAt, orbiting);
}

TEST(ReplayControls, KeysAskForTheirCommandAndVehicleKeysTakeOver) {
  const struct {
    const char* Key;
    std::optional<ReplayCommand> Asks;
  } cases[] = {{"1", ReplayCommand::Slow},      {"2", ReplayCommand::Normal},   {"3", ReplayCommand::Fast},
               {"P", ReplayCommand::Pause},     {"O", ReplayCommand::Camera},   {"Escape", ReplayCommand::Leave},
               {"W", ReplayCommand::TakeOver},  {"Left", ReplayCommand::TakeOver}, {"Space", ReplayCommand::TakeOver},
               {"X", ReplayCommand::TakeOver},  {"N", ReplayCommand::TakeOver}, {"Q", std::nullopt}};
  // A new Input for each case keeps a key held in one case from reaching the next.
  for (const auto& c : cases) {
    Input hands;
    hands.BeginFrame();
    hands.PressKey(c.Key);
    EXPECT_EQ(Read(hands), c.Asks) << c.Key;
    // Held on into the next frame it asks nothing again.
    hands.BeginFrame();
    EXPECT_EQ(Read(hands), std::nullopt) << c.Key;
  }
}

TEST(ReplayControls, ATakeOverWinsOverAReplayKeyInTheSameFrame) {
  Input hands;
  hands.BeginFrame();
  // The replay key goes down first, so a reader that simply took the earliest press would answer
  // Pause here.
  hands.PressKey("P");
  hands.PressKey("D");
  EXPECT_EQ(Read(hands), ReplayCommand::TakeOver);
}

TEST(ReplayControls, AFingerOnAButtonPressesItElsewhereItTakesOverUnlessOrbiting) {
  const struct {
    Vec2 At;
    bool Orbiting;
    std::optional<ReplayCommand> Asks;
  } cases[] = {{{50, 50}, false, ReplayCommand::Pause},
               {{50, 50}, true, ReplayCommand::Pause},
               {{600, 300}, false, ReplayCommand::TakeOver},
               {{600, 300}, true, std::nullopt}};
  // The point (50, 50) is inside the pause square and asks for Pause in both modes. At (600, 300)
  // there is no button, so the finger takes over under the ride camera and asks nothing while
  // orbiting.
  for (const auto& c : cases) {
    Input hands;
    hands.BeginFrame();
    hands.SetTouch({1, c.At, {}, TouchPhase::Began});
    EXPECT_EQ(Read(hands, c.Orbiting), c.Asks) << c.At.x << " orbiting " << c.Orbiting;
  }
}

TEST(ReplayControls, TheMousePressesButtonsButIsNoVehicleControl) {
  Input hands;
  hands.BeginFrame();
  hands.MovePointer({40, 40});
  hands.PressPointer(0);
  EXPECT_EQ(Read(hands), ReplayCommand::Pause);
  // Releasing and starting a new frame makes the second PressPointer a fresh press. Otherwise the
  // empty answer could come from a button that was merely still held.
  hands.ReleasePointer(0);
  hands.BeginFrame();
  hands.MovePointer({600, 300});
  hands.PressPointer(0);
  // A finger at this same point takes over, as the touch test shows, but the mouse must not.
  EXPECT_EQ(Read(hands), std::nullopt);
}

}  // namespace
}  // namespace crash
