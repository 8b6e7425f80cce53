/*
 * Builds SDL events by hand and passes them one at a time to WindowEvents::Apply, then checks the
 * Input that was changed and the WindowEventResult that came back. The builder functions zero an
 * event and fill in just the fields a test needs. The Input lives in the fixture, so held keys and
 * the pointer carry over from one event to the next within a test, but not between tests. Presses
 * and releases count as new for one frame, so tests call BeginFrame between events where that
 * matters.
 */
#include <gtest/gtest.h>

#include "platform/render/WindowEvents.h"

namespace crash {
namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;

// SDL_Event is a union, and type tells which member is valid, so it has to match the member filled
// in here: key for SDL_KEYDOWN and SDL_KEYUP.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// x and y are window pixels from the top left, as SDL reports them. which is the mouse's id;
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, not
// as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The meaning of data1 and data2 depends on the kind of window event; for
// SDL_WINDOWEVENT_SIZE_CHANGED they are the new width and height.
SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

class WindowEventsTest : public ::testing::Test {
 protected:
  WindowEventResult Apply(const SDL_Event& e) { return WindowEvents::Apply(e, input, kWindowWidth, kWindowHeight); }
  Input input;
};

TEST_F(WindowEventsTest, KeysArriveUnderTheirSdlNames) {
  // Not all of these are what SDL_GetKeyName returns: SDL calls the slash and minus keys "/" and
  // "-", while the input expects the words.
  const std::vector<std::pair<SDL_Keycode, const char*>> keys{
      {SDLK_w, "W"}, {SDLK_SPACE, "Space"}, {SDLK_ESCAPE, "Escape"}, {SDLK_LEFT, "Left"},
      {SDLK_RETURN, "Return"}, {SDLK_SLASH, "Slash"}, {SDLK_MINUS, "Minus"}, {SDLK_2, "2"}, {SDLK_LCTRL, "Left Ctrl"}};
  for (const auto& [code, name] : keys) {
    input.BeginFrame();
    Apply(Key(SDL_KEYDOWN, code));
    EXPECT_TRUE(input.GetKeyDown(name)) << name;
    input.BeginFrame();
    Apply(Key(SDL_KEYUP, code));
    EXPECT_TRUE(input.GetKeyUp(name)) << name;
    EXPECT_FALSE(input.GetKey(name)) << name;
  }
}

TEST_F(WindowEventsTest, KeyRepeatIsNotANewPress) {
  Apply(Key(SDL_KEYDOWN, SDLK_d));
  // Without a new frame the first press would still count as new, and the check on GetKeyDown
  // could not tell a repeat from it.
  input.BeginFrame();
  Apply(Key(SDL_KEYDOWN, SDLK_d, true));
  EXPECT_TRUE(input.GetKey("D"));
  EXPECT_FALSE(input.GetKeyDown("D"));
}

TEST_F(WindowEventsTest, MouseIsMeasuredFromTheBottomLeft) {
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
  // SDL's y of 50 from the top becomes 600 - 50 = 550 from the bottom.
  EXPECT_EQ(input.PointerPosition(), (Vec2{100, kWindowHeight - 50}));
  EXPECT_TRUE(input.GetPointerButtonDown(0));
  // SDL numbers the right button 3, but the input knows it as 1, with the left one as 0.
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 50));
  EXPECT_TRUE(input.GetPointerButton(1));

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  // The top row maps to the full height of 600, not 599.
  move.motion.y = 0;
  Apply(move);
  EXPECT_EQ(input.PointerPosition(), (Vec2{10, kWindowHeight}));
}

TEST_F(WindowEventsTest, TouchesDriveThePointerAndTheirMouseCopiesAreDropped) {
  Apply(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  ASSERT_EQ(input.TouchCount(), 1);
  // 0.25 of 800 is 200 across; 0.75 of 600 is 450 from the top, so 150 from the bottom.
  EXPECT_EQ(input.Touches()[0].Position, (Vec2{200, 150}));
  EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Began);
  EXPECT_TRUE(input.GetPointerButtonDown(0));
  // SDL's mouse copy of the touch, elsewhere: it must not move the pointer or press again.
  Apply(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 700, 10, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(input.PointerPosition(), (Vec2{200, 150}));

  input.BeginFrame();
  Apply(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
  EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Ended);
  EXPECT_TRUE(input.GetPointerButtonUp(0));
}

TEST_F(WindowEventsTest, ClosingQuitsAndFocusLossReleasesKeys) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Apply(quit).Quit);
  EXPECT_TRUE(Apply(WindowEvent(SDL_WINDOWEVENT_CLOSE)).Quit);
  // Besides showing that an ordinary event does not quit, this leaves W held for the focus check
  // below.
  EXPECT_FALSE(Apply(Key(SDL_KEYDOWN, SDLK_w)).Quit);

  Apply(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(input.GetKey("W"));
}

TEST_F(WindowEventsTest, LeavingAndComingBackAreReportedForTheWindowAndThePhone) {
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_Event terminating{};
  terminating.type = SDL_APP_TERMINATING;
  struct Case {
    const char* Name;
    SDL_Event Event;
    bool Lost, Gained;
  } cases[] = {
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, false},
      {"background", background, true, false},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, true},
      {"foreground", foreground, false, true},
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), false, false},
      {"terminating", terminating, false, false},
  };
  // W is pressed afresh for each case and released after it, so a case that drops the keys does
  // not affect the next. Hiding the window and terminating report neither a loss nor a gain, and W
  // stays held.
  for (const Case& c : cases) {
    Apply(Key(SDL_KEYDOWN, SDLK_w));
    const WindowEventResult result = Apply(c.Event);
    EXPECT_EQ(result.FocusLost, c.Lost) << c.Name;
    EXPECT_EQ(result.FocusGained, c.Gained) << c.Name;
    EXPECT_EQ(input.GetKey("W"), !c.Lost) << c.Name << ": held keys are let go when the game is left";
    Apply(Key(SDL_KEYUP, SDLK_w));
  }
}

TEST_F(WindowEventsTest, ResizeReachesTheInput) {
  // The fixture still passes 800 by 600 to Apply, so the new size can come from nowhere but the
  // event's own data.
  const WindowEventResult result = Apply(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768));
  EXPECT_TRUE(result.Resized);
  EXPECT_EQ(input.ScreenWidth(), 1024);
  EXPECT_EQ(input.ScreenHeight(), 768);
}

}  // namespace
}  // namespace crash
