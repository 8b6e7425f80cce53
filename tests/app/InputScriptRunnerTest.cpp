// Playing scripts through the real input layer into a world with the game's form services:
// presses reach the widgets a player would press, keys and sticks are held as hands hold them,
// and what cannot be done is reported by its line while the script goes on.

#include "app/InputScriptRunner.h"

#include <gtest/gtest.h>

#include "app/InputScriptHooks.h"
#include "platform/kits/VirtualJoystick.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetImage.h"
#include "flow/ProcedureChangeScene.h"
#include "ui/FormWorld.h"
#include "ui/LoadForm.h"
#include "ui/PressableItems.h"

namespace crash {
namespace {

using test::FormWorld;
using test::TestForm;

/// Notes the frames in which a key went down and up.
struct KeyWatcher : Component {
  explicit KeyWatcher(std::string key) : Key(std::move(key)) {}
  void Update() override {
    const Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Key)) Downs.push_back(GetWorld().GetTime().FrameCount());
    if (input.GetKeyUp(Key)) Ups.push_back(GetWorld().GetTime().FrameCount());
  }
  std::string Key;
  // Frame numbers count from 1: at 60 frames a second frame n starts at (n - 1) / 60 s, so an
  // action due at 0.5 s lands in frame 31.
  std::vector<std::int64_t> Downs, Ups;
};

class InputScriptRunnerTest : public ::testing::Test {
 protected:
  // The hooks are static and outlive a test, and a test may set ones that capture its locals by
  // reference. Emptying them keeps a later test from calling into dead variables.
  ~InputScriptRunnerTest() override {
    InputScriptHooks::SetAutopilot({});
    InputScriptHooks::SetVideo({});
  }

  // Has to come before Run, which uses the runner unchecked. The name test.txt is what the log
  // messages carry.
  void Play(const std::string& text) { runner = std::make_unique<InputScriptRunner>(InputScript::Parse(text, "test.txt")); }
  /// Frames as the app runs them: input begun, the script fed, the frame run.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      World& world = w.World();
      // The script is fed between BeginFrame and Frame so that its key and pointer changes belong
      // to the frame about to run. The time passed is the one reached so far: in a fresh world 0
      // for the first frame and 1/60 s for the second.
      world.GetInput().BeginFrame();
      runner->Feed(world, world.GetTime().UnscaledTime());
      world.Frame(1.0f / 60.0f);
    }
  }
  TestForm* OpenTestForm() {
    TestForm* form = w.Open(test::kTestForm);
    form->IgnoreFade = true;
    return form;
  }
  /// A stick on a canvas of its own at the lower left, with its ball called "BikeStick".
  VirtualJoystick& AddStick() {
    // The base carries the joystick and the ball is its child; a script can name either object,
    // BikeStick or JoystickController. The offsets in the tests, up to 40, stay within the base's
    // half width of 100.
    SceneObject& canvas = w.World().CreateObject("Controls");
    WidgetRect::Ensure(canvas);
    canvas.AddComponent<WidgetCanvas>();
    canvas.AddComponent<WidgetHitTester>();
    SceneObject& base = w.World().CreateObject("JoystickController", &canvas);
    WidgetRect& rect = WidgetRect::Ensure(base);
    rect.SetAnchoredPosition({-400, -200});
    rect.SetSizeDelta({200, 200});
    base.AddComponent<WidgetImage>();
    SceneObject& ball = w.World().CreateObject("BikeStick", &base);
    WidgetRect::Ensure(ball).SetSizeDelta({60, 60});
    ball.AddComponent<WidgetImage>();
    auto* stick = base.AddComponent<VirtualJoystick>();
    stick->SetBall(&ball);
    stick->KeyboardFallback = false;
    return *stick;
  }

  FormWorld w;
  std::unique_ptr<InputScriptRunner> runner;
  LogCapture log;
};

TEST_F(InputScriptRunnerTest, APressReachesTheButtonBoundToTheHandlerThroughThePointer) {
  TestForm* form = OpenTestForm();
  // The second press is due 0.1 s after the first, at 6/60 s, which is the start of frame 7. The
  // first two frames therefore see just the plain press, and the ten after them take in the other.
  Play("0 press TestForm.OnPlain\n+0.1 press TestForm.OnOk\n");
  Run(2);
  EXPECT_EQ(form->PlainPresses, 1) << "the plain button clicks on release: down and up went through the pointer events";
  EXPECT_EQ(w.Pointer->HoveredObject(), form->Object().FindChild("Panel/Plain"));
  Run(10);
  EXPECT_EQ(form->OkPresses, 1);
  EXPECT_EQ(form->PlainPresses, 1);
  EXPECT_TRUE(runner->Finished());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Input script test.txt line 1: press "));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

// Both forms answer to the name TestForm although they were opened under different ids, so the
// script's name alone is ambiguous and the one opened later has to win.
TEST_F(InputScriptRunnerTest, ScriptsPressTheFormDrawnOnTop) {
  TestForm* below = OpenTestForm();
  TestForm* above = w.Open(test::kTestPopup);
  Play("0 press TestForm.OnOk\n");
  Run(3);
  EXPECT_EQ(above->OkPresses, 1);
  EXPECT_EQ(below->OkPresses, 0);
}

TEST_F(InputScriptRunnerTest, APressOfACoveredWidgetSaysWhatCoversItAndPressesThereAsAFingerWould) {
  TestForm* form = OpenTestForm();
  ProcedureChangeScene loading;  // never completes: the loading screen stays over the form
  ASSERT_NE(w.Open<LoadForm>(static_cast<int>(UIFormId::LoadForm), &loading), nullptr);
  Play("0 press TestForm.OnOk\n");
  Run(3);
  EXPECT_EQ(form->OkPresses, 0) << "the loading screen took the press";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 1 (0 press TestForm.OnOk): "));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is covered at its centre by "));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LoadForm/Background; pressed there anyway"));
}

TEST_F(InputScriptRunnerTest, WhatCannotBeDoneIsReportedByItsLineAndTheScriptGoesOn) {
  TestForm* form = OpenTestForm();
  Play(
      "0 press MenuForm.OnCommonButtonClick\n"
      "0 press TestForm.OnNothing\n"
      "0 press TestForm.OnVolume\n"
      "0 press LevelItem 3\n"
      "0 press VehicleItem Bike\n"
      "0 stick BikeStick 10 0\n"
      "0 stick BikeStick release\n"
      "0 autopilot on\n"
      "0 video fail\n"
      "0 dance\n"
      "0 press TestForm.OnOk\n");
  struct Expected {
    int Line;
    const char* Problem;
  };
  Run(3);
  const std::vector<Expected> expected = {
      {1, "no form MenuForm is open"},
      {2, "TestForm has no handler OnNothing (it has PlayUISound, OnOk, OnPlain, OnVolume, OnSwitch)"},
      {3, "no widget of TestForm calls OnVolume"},
      {4, "no LevelItem 3 is on the screen"},
      {5, "no VehicleItem Bike is on the screen"},
      {6, "no stick BikeStick is on the screen"},
      {7, "the stick BikeStick is not held"},
      {8, "nothing in this run drives an autopilot"},
      {9, "nothing in this run answers video requests"}};
  for (const Expected& e : expected)
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input script test.txt line " + std::to_string(e.Line) + " (")) << e.Line;
  for (const Expected& e : expected) EXPECT_TRUE(log.Contains(LogLevel::Warning, e.Problem)) << e.Problem;
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Input script test.txt line 10: unknown action \"dance\"; the line is left out"));
  EXPECT_EQ(form->OkPresses, 1) << "the last line still ran";
}

TEST_F(InputScriptRunnerTest, ListEntriesArePressedThroughTheirRegistry) {
  TestForm* form = OpenTestForm();
  SceneObject& entry = *form->Object().FindChild("Panel/Plain");
  PressableItems::Add("LevelItem", "3", entry);
  Play("0 press LevelItem 3\n+0.1 press LevelItem 3\n");
  Run(2);
  EXPECT_EQ(form->PlainPresses, 1);
  // Done after frame 2 and before frame 7, when the second press is due, so the entry has to be
  // looked up at the moment of pressing and not when the script is read.
  PressableItems::Remove("LevelItem", "3", entry);
  Run(10);
  EXPECT_EQ(form->PlainPresses, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 2 (+0.1 press LevelItem 3): no LevelItem 3 is on the screen"));
}

TEST_F(InputScriptRunnerTest, AKeyTapIsDownForOneFrameThenUp) {
  auto* keys = w.World().CreateObject("Keys").AddComponent<KeyWatcher>("Space");
  // Delays count from the start of the previous action: the tap begins at 0.5 s, the hold at 1 s
  // (frame 61) and the release at 1.5 s (frame 91). The lower-case space becomes the name the
  // watcher uses.
  Play("0.5 key tap space\n+0.5 key down Space\n+0.5 key up Space\n");
  Run(100);
  // Frame 31 starts at 0.5 s: down there, up in the next; the hold half a second later.
  EXPECT_EQ(keys->Downs, (std::vector<std::int64_t>{31, 61}));
  EXPECT_EQ(keys->Ups, (std::vector<std::int64_t>{32, 91}));
}

TEST_F(InputScriptRunnerTest, AnAfterLineWaitsForALogLineWrittenAfterThePreviousAction) {
  auto* keys = w.World().CreateObject("Keys").AddComponent<KeyWatcher>("N");
  Log::Info("level ready");  // before the first action: does not count for the second
  Play("0 key down A\nafter \"level ready\" +0.2 key tap N\n");
  Run(20);
  EXPECT_TRUE(keys->Downs.empty());
  // Matched as a part of the line, not as the whole of it. The line counts from 19/60 s, and 0.2 s
  // more is 31/60 s, the start of frame 32.
  Log::Info("the level ready at last");  // written after frame 20, which started at 19/60 s
  Run(30);
  ASSERT_EQ(keys->Downs.size(), 1u);
  EXPECT_EQ(keys->Downs[0], 20 + 12) << "0.2 s after the start of the frame that wrote the line";
}

TEST_F(InputScriptRunnerTest, AStickIsHeldAtTheOffsetUntilReleased) {
  VirtualJoystick& stick = AddStick();
  w.Step();
  Play("0 stick BikeStick 40 0\n+0.2 stick JoystickController 0 -30\n+0.2 stick BikeStick release\n");
  // Counted from here, the grab, the move and the release fall in frames 1, 13 and 25, so the
  // checks after 3, 15 and 30 frames each see one more step finished.
  Run(3);
  EXPECT_TRUE(stick.IsHeld());
  EXPECT_NEAR(stick.BallOffset().x, 40, 1e-3);
  EXPECT_NEAR(stick.BallOffset().y, 0, 1e-3);
  Run(12);
  EXPECT_NEAR(stick.BallOffset().x, 0, 1e-3) << "held by the base's name too, moved without letting go";
  EXPECT_NEAR(stick.BallOffset().y, -30, 1e-3);
  EXPECT_TRUE(stick.IsHeld());
  Run(15);
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_EQ(stick.BallOffset(), (Vec2{0, 0}));
}

TEST_F(InputScriptRunnerTest, APressWhileAStickIsHeldLetsTheStickGoFirst) {
  VirtualJoystick& stick = AddStick();
  TestForm* form = OpenTestForm();
  // Without touch there is one pointer, and it is holding the stick; to reach the button it has to
  // let go.
  Play("0 stick BikeStick 40 0\n+0.1 press TestForm.OnPlain\n");
  Run(3);
  ASSERT_TRUE(stick.IsHeld());
  Run(10);
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_EQ(form->PlainPresses, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "the held stick is let go first"));
}

TEST_F(InputScriptRunnerTest, WithTouchOnAStickKeepsItsFingerWhileAnotherTaps) {
  VirtualJoystick& stick = AddStick();
  TestForm* form = OpenTestForm();
  // The lines are due at 0, 0, 0.1, 0.2, 0.3 and 0.4 s, which is frames 1, 1, 7, 13, 19 and 25.
  // The checks follow frames 3, 11, 17, 25 and 33, so the last press is looked at only after the
  // final run.
  Play("0 touch on\n+0 stick BikeStick 40 0\n+0.1 press TestForm.OnPlain\n+0.1 stick BikeStick 0 30\n"
       "+0.1 touch off\n+0.1 press TestForm.OnOk\n");
  Run(3);
  ASSERT_TRUE(stick.IsHeld());
  EXPECT_EQ(w.World().GetInput().TouchCount(), 1) << "the stick is held by a finger, not the mouse";
  Run(8);
  EXPECT_EQ(form->PlainPresses, 1) << "a second finger tapped the button";
  EXPECT_TRUE(stick.IsHeld()) << "while the first still holds the stick";
  Run(6);
  EXPECT_NEAR(stick.BallOffset().x, 0, 1e-3);
  EXPECT_NEAR(stick.BallOffset().y, 30, 1e-3);
  Run(8);
  EXPECT_FALSE(stick.IsHeld()) << "touch off lifts the stick's finger";
  EXPECT_EQ(w.World().GetInput().TouchCount(), 0);
  Run(8);
  EXPECT_EQ(form->OkPresses, 1) << "the pointer presses again";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "line 3: tap "));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "line 6: press "));
  EXPECT_FALSE(log.Contains(LogLevel::Info, "let go first"));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(InputScriptRunnerTest, AutopilotAndVideoGoToTheirHooks) {
  std::vector<bool> autopilot;
  std::vector<VideoAnswer> videos;
  InputScriptHooks::SetAutopilot([&](bool on, AutopilotHands) { autopilot.push_back(on); });
  InputScriptHooks::SetVideo([&](VideoAnswer answer) { videos.push_back(answer); });
  Play("0 autopilot on\n0 video skip\n0 video watch\n+1 autopilot off\n");
  Run(2);
  EXPECT_EQ(autopilot, (std::vector<bool>{true}));
  EXPECT_EQ(videos, (std::vector<VideoAnswer>{VideoAnswer::Skip, VideoAnswer::Watch}));
  Run(60);
  EXPECT_EQ(autopilot, (std::vector<bool>{true, false}));
}

TEST_F(InputScriptRunnerTest, QuitEndsTheScriptWhereItStands) {
  auto* keys = w.World().CreateObject("Keys").AddComponent<KeyWatcher>("Q");
  // 0.1 s is the start of frame 7, so six frames pass without a quit and the seventh brings it.
  // The key line is due at the same moment and still must not run.
  Play("0.1 quit\n+0 key down Q\n");
  Run(6);
  EXPECT_FALSE(runner->QuitRequested());
  Run(1);
  EXPECT_TRUE(runner->QuitRequested());
  Run(5);
  EXPECT_TRUE(keys->Downs.empty()) << "nothing runs after quit";
}

}  // namespace
}  // namespace crash
