// The input layer's observer hears each feeding call once (a touch, which also moves and presses
// the pointer, is one event), and feeding the heard events to another input layer through Apply
// leaves it in the same state: the ground a ride replay stands on.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Input.h"

namespace crash {
namespace {

// Feeds one frame of everything a player can do.
void Play(Input& input) {
  input.SetScreenSize(1280, 720);  // unchanged: not news
  input.SetScreenSize(800, 600);
  input.PressKey("W");
  input.PressKey("Left Ctrl");
  input.MovePointer({10, 20});
  input.PressPointer(1);
  // Two fingers are down at once, so that one can end later while the other stays.
  input.SetTouch({3, {100, 200}, {}, TouchPhase::Began});
  input.SetTouch({4, {300, 50}, {}, TouchPhase::Began});
  // W goes down and up within one frame, so the comparison covers a key with both edges in the
  // same frame.
  input.ReleaseKey("W");
  input.SetTouch({3, {110, 190}, {10, -10}, TouchPhase::Moved});
}

TEST(InputObserver, HearsEachFeedingCallOnceAsAnEvent) {
  Input input;
  std::vector<InputEvent> heard;
  input.SetObserver([&](const InputEvent& e) { heard.push_back(e); });
  Play(input);
  // Ten calls in Play make nine events, since the unchanged screen size is dropped. Fields not
  // named here keep their defaults and are compared too, so an event carrying stray data fails.
  const std::vector<InputEvent> expected{
      {.Kind = InputEventKind::ScreenSize, .Width = 800, .Height = 600},
      {.Kind = InputEventKind::KeyDown, .Key = "W"},
      {.Kind = InputEventKind::KeyDown, .Key = "Left Ctrl"},
      {.Kind = InputEventKind::PointerMove, .Position = {10, 20}},
      {.Kind = InputEventKind::PointerDown, .Button = 1},
      {.Kind = InputEventKind::TouchChange, .Finger = {3, {100, 200}, {}, TouchPhase::Began}},
      {.Kind = InputEventKind::TouchChange, .Finger = {4, {300, 50}, {}, TouchPhase::Began}},
      {.Kind = InputEventKind::KeyUp, .Key = "W"},
      {.Kind = InputEventKind::TouchChange, .Finger = {3, {110, 190}, {10, -10}, TouchPhase::Moved}},
  };
  EXPECT_EQ(heard, expected);
  // Emptied so that the reset's event stands alone in the comparison.
  heard.clear();
  input.Reset();
  EXPECT_EQ(heard, std::vector<InputEvent>{{.Kind = InputEventKind::Reset}}) << "the releases inside a reset are its own";
  input.SetObserver({});
  input.PressKey("S");
  EXPECT_EQ(heard.size(), 1u) << "an empty observer hears nothing";
}

TEST(InputObserver, AppliedEventsLeaveTheSameStateAsTheCalls) {
  // One layer gets the calls, the other nothing but the events heard from the first. Both run the
  // same frame steps, so a difference in state comes from the events.
  Input played, replayed;
  std::vector<InputEvent> heard;
  played.SetObserver([&](const InputEvent& e) { heard.push_back(e); });
  for (int frame = 0; frame < 3; ++frame) {
    played.BeginFrame();
    replayed.BeginFrame();
    // Without this, events of earlier frames would be applied again.
    heard.clear();
    if (frame == 0) Play(played);
    // Finger 3 ends while finger 4 is still down, and the pointer button is released in the same
    // frame.
    if (frame == 1) played.ReleasePointer(1), played.SetTouch({3, {0, 0}, {}, TouchPhase::Ended});
    if (frame == 2) played.Reset();
    // Applied after BeginFrame and before UpdateAxes, the same place in the frame at which the
    // calls reached the other layer; down and up edges and axis values depend on that order.
    for (const InputEvent& e : heard) replayed.Apply(e);
    played.UpdateAxes(0.1f);
    replayed.UpdateAxes(0.1f);
    for (const char* key : {"W", "Left Ctrl", "S"}) {
      EXPECT_EQ(replayed.GetKey(key), played.GetKey(key)) << key << " frame " << frame;
      EXPECT_EQ(replayed.GetKeyDown(key), played.GetKeyDown(key)) << key << " frame " << frame;
      EXPECT_EQ(replayed.GetKeyUp(key), played.GetKeyUp(key)) << key << " frame " << frame;
    }
    for (int b = 0; b < Input::kPointerButtons; ++b) {
      EXPECT_EQ(replayed.GetPointerButton(b), played.GetPointerButton(b)) << b << " frame " << frame;
      EXPECT_EQ(replayed.GetPointerButtonDown(b), played.GetPointerButtonDown(b)) << b << " frame " << frame;
      EXPECT_EQ(replayed.GetPointerButtonUp(b), played.GetPointerButtonUp(b)) << b << " frame " << frame;
    }
    EXPECT_EQ(replayed.PointerPosition(), played.PointerPosition()) << "frame " << frame;
    // Stops the test on a mismatch, because the loop below indexes both touch lists by the count
    // of one.
    ASSERT_EQ(replayed.TouchCount(), played.TouchCount()) << "frame " << frame;
    for (int t = 0; t < played.TouchCount(); ++t) EXPECT_EQ(replayed.Touches()[t], played.Touches()[t]) << "frame " << frame;
    EXPECT_EQ(replayed.ScreenWidth(), played.ScreenWidth());
    EXPECT_EQ(replayed.GetAxis("Horizontal"), played.GetAxis("Horizontal"));
    EXPECT_EQ(replayed.GetAxis("Vertical"), played.GetAxis("Vertical"));
  }
}

}  // namespace
}  // namespace crash
