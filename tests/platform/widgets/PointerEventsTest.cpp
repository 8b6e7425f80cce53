// The pointer dispatcher: which widget the pointer hits, and what each listener hears when.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "platform/engine/Component.h"
#include "platform/widgets/DragBeginListener.h"
#include "platform/widgets/DragEndListener.h"
#include "platform/widgets/DragListener.h"
#include "platform/widgets/PointerClickListener.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerEnterListener.h"
#include "platform/widgets/PointerExitListener.h"
#include "platform/widgets/PointerUpListener.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetGroup.h"

namespace crash {
namespace {

using test::WidgetWorld;

// Records every notification as "label:Kind".
struct PointerLog : Component,
                    PointerEnterListener,
                    PointerExitListener,
                    PointerDownListener,
                    PointerUpListener,
                    PointerClickListener,
                    DragBeginListener,
                    DragListener,
                    DragEndListener {
  // Calls is a reference to a list that several logs can share, so the order of notifications
  // between widgets is recorded as well as the order within one.
  PointerLog(std::vector<std::string>& calls, std::string label, bool waiveThreshold = false)
      : Calls(calls), Label(std::move(label)), WaiveThreshold(waiveThreshold) {}
  void Record(const char* kind) { Calls.push_back(Label + ":" + kind); }
  void OnPointerEnter(const PointerEvent&) override { Record("Enter"); }
  void OnPointerExit(const PointerEvent&) override { Record("Exit"); }
  void OnPointerDown(const PointerEvent&) override { Record("Down"); }
  void OnPointerUp(const PointerEvent&) override { Record("Up"); }
  void OnPointerClick(const PointerEvent&) override { Record("Click"); }
  void OnDragBegin(const PointerEvent&) override { Record("DragBegin"); }
  void OnDrag(const PointerEvent& e) override {
    Record("Drag");
    // Keeps the pointer's position on the screen, not the distance moved.
    LastDrag = e.Position;
  }
  void OnDragEnd(const PointerEvent&) override { Record("DragEnd"); }
  // Returning false makes a drag start at the first movement, however small, in place of waiting
  // for the threshold.
  bool UsesDragThreshold() const override { return !WaiveThreshold; }

  std::vector<std::string>& Calls;
  std::string Label;
  bool WaiveThreshold;
  Vec2 LastDrag;
};

// Only enter and exit: a parent that watches hovering over its children.
struct HoverLog : Component, PointerEnterListener, PointerExitListener {
  explicit HoverLog(std::vector<std::string>& calls) : Calls(calls) {}
  void OnPointerEnter(const PointerEvent&) override { Calls.push_back("parent:Enter"); }
  void OnPointerExit(const PointerEvent&) override { Calls.push_back("parent:Exit"); }
  std::vector<std::string>& Calls;
};

// Stands at the end of a button's OnClick. The listener holds a pointer to the counter, so the
// counter has to stay alive for as long as the button may be clicked.
struct ClickCounter {
  int Count = 0;
  void OnClick() { ++Count; }
};

class PointerEventsTest : public ::testing::Test {
 protected:
  // The button goes on the same object as the image: the image is what the pointer hits, and the
  // button is what reacts. The test that disables the button alone relies on this split.
  WidgetButton& AddButton(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size, ClickCounter& counter) {
    WidgetImage& image = w.AddImage(name, parent, position, size);
    WidgetButton* button = image.Object().AddComponent<WidgetButton>();
    button->OnClick.AddListener({&counter, &ClickCounter::OnClick});
    return *button;
  }
  // The object's name is also the label in the log, so expected entries read "name:Kind".
  PointerLog& AddLogged(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size, bool waiveThreshold = false) {
    WidgetImage& image = w.AddImage(name, parent, position, size);
    return *image.Object().AddComponent<PointerLog>(calls, name, waiveThreshold);
  }

  // Declared before the world so that it is destroyed after it: the logs in the world keep a
  // reference to this list.
  std::vector<std::string> calls;
  WidgetWorld w;
};

// Two 200×200 buttons overlapping around the screen centre; each case decides which lies on top.
struct StackCase {
  // Also becomes part of the test's name, where GoogleTest accepts letters, digits and
  // underscores, and needs each name to be different.
  const char* Name;
  // Runs after both buttons are built and before the click, so it changes a finished scene in
  // which b would win.
  std::function<void(WidgetWorld&, SceneObject& a, SceneObject& b)> Arrange;
  int Winner;  // 0: a, 1: b, -1: neither
};

class PointerHitOrder : public PointerEventsTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(PointerHitOrder, TheTopmostHitTestableWidgetGetsTheClick) {
  // Both layers have sort order 0, so the tie is settled by scene order and the later LayerB lies
  // on top until a case changes something.
  SceneObject& canvasA = w.AddCanvas("LayerA", w.root, 0);
  SceneObject& canvasB = w.AddCanvas("LayerB", w.root, 0);
  ClickCounter a, b;
  SceneObject& buttonA = AddButton("A", canvasA, {-50, 0}, {200, 200}, a).Object();
  SceneObject& buttonB = AddButton("B", canvasB, {50, 0}, {200, 200}, b).Object();
  GetParam().Arrange(w, buttonA, buttonB);
  // A covers x from -150 to 50 and B from -50 to 150, so the centre lies in both and the order
  // alone decides.
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  EXPECT_EQ(a.Count, GetParam().Winner == 0 ? 1 : 0);
  EXPECT_EQ(b.Count, GetParam().Winner == 1 ? 1 : 0);
}

// Looks the canvas up on the button's direct parent, so it works just for buttons placed straight
// on a canvas; there is no check for a missing one.
WidgetCanvas& CanvasOf(SceneObject& button) { return *button.Parent()->GetComponent<WidgetCanvas>(); }

// A winner of 0 means that a was raised above b, or that the pointer passed through b to reach it.
// The last case gives neither: b's image still catches the pointer although its button is off, so
// a gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerHitOrder,
    ::testing::Values(
        StackCase{"LaterLayerOnTop", [](WidgetWorld&, SceneObject&, SceneObject&) {}, 1},
        StackCase{"HigherSortOrderBeatsSceneOrder",
                  [](WidgetWorld&, SceneObject& a, SceneObject&) { CanvasOf(a).SortOrder = 5; }, 0},
        StackCase{"LaterSiblingInOneLayerOnTop",  // a moves in after b
                  [](WidgetWorld&, SceneObject& a, SceneObject& b) { a.SetParent(b.Parent(), false); }, 0},
        StackCase{"GroupThatLetsThePointerThroughExposesTheOneBelow",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) { b.AddComponent<WidgetGroup>()->BlocksRaycasts = false; }, 0},
        StackCase{"GroupAboveCanLetThroughToo",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) { b.Parent()->AddComponent<WidgetGroup>()->BlocksRaycasts = false; }, 0},
        StackCase{"GroupIgnoringItsParentsBlocksAgain",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) {
                    // The canvas's group lets the pointer through for everything below it. The
                    // group on b then stops that setting from being inherited, and its own
                    // BlocksRaycasts keeps its default, so b catches the click again.
                    b.Parent()->AddComponent<WidgetGroup>()->BlocksRaycasts = false;
                    b.AddComponent<WidgetGroup>()->IgnoreParentGroups = true;
                  },
                  1},
        StackCase{"NonRaycastTargetIsSkipped",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) { b.GetComponent<WidgetImage>()->RaycastTarget = false; }, 0},
        StackCase{"CanvasWithoutHitTesterIsSkipped",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) { b.Parent()->GetComponent<WidgetHitTester>()->SetEnabled(false); }, 0},
        StackCase{"FullyTransparentWidgetStillCatchesThePointer",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) { b.GetComponent<WidgetImage>()->SetColor({1, 1, 1, 0}); }, 1},
        StackCase{"HiddenWidgetIsNotHit", [](WidgetWorld&, SceneObject&, SceneObject& b) { b.SetActive(false); }, 0},
        StackCase{"DisabledCanvasHidesItsWidgets",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) { CanvasOf(b).SetEnabled(false); }, 0},
        StackCase{"TopWidgetWithoutHandlerStillBlocks",
                  [](WidgetWorld&, SceneObject&, SceneObject& b) { b.GetComponent<WidgetButton>()->SetEnabled(false); }, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOverTheSameWidget) {
  ClickCounter a, b;
  AddButton("A", *w.root, {-200, 0}, {100, 100}, a);
  AddButton("B", *w.root, {200, 0}, {100, 100}, b);
  w.MoveTo(WidgetWorld::FromCentre({-200, 0}));
  w.Press();
  w.MoveTo(WidgetWorld::FromCentre({200, 0}));
  w.Release();
  // The press began on A and ended on B, so neither may count it; the sum covers both in one
  // check.
  EXPECT_EQ(a.Count + b.Count, 0);

  // Leaving and coming back before the release still clicks.
  w.MoveTo(WidgetWorld::FromCentre({-200, 0}));
  w.Press();
  // A ends at x = -150 and B begins at 150, so the centre is the gap between them: the pointer
  // leaves A without entering another button.
  w.MoveTo(WidgetWorld::FromCentre({0, 0}));
  w.MoveTo(WidgetWorld::FromCentre({-200, 0}));
  w.Release();
  EXPECT_EQ(a.Count, 1);
  EXPECT_EQ(b.Count, 0);
}

TEST_F(PointerEventsTest, ReleaseElsewhereStillEndsThePressOnTheWidget) {
  AddLogged("W", *w.root, {0, 0}, {100, 100});
  w.MoveTo(WidgetWorld::FromCentre({0, 0}));
  w.Press();
  w.MoveTo(WidgetWorld::FromCentre({0, 300}));  // 300 px: a drag of W too
  w.Release();
  // The exit comes before the drag because the pointer has already left W's 100 px box when the
  // movement is handled. W still gets Up and DragEnd since the press belongs to it, but no Click,
  // as the release was elsewhere.
  const std::vector<std::string> expected{"W:Enter", "W:Down", "W:Exit", "W:DragBegin", "W:Drag", "W:Up", "W:DragEnd"};
  EXPECT_EQ(calls, expected);
}

TEST_F(PointerEventsTest, SecondaryAndMiddleButtonsPressNothing) {
  ClickCounter counter;
  WidgetButton& button = AddButton("B", *w.root, {0, 0}, {100, 100}, counter);
  AddLogged("Log", *w.root, {300, 0}, {100, 100});
  for (int b : {1, 2}) {
    w.ClickAt(WidgetWorld::FromCentre({0, 0}), b);
    w.MoveTo(WidgetWorld::FromCentre({300, 0}));
    w.Press(b);
    EXPECT_EQ(button.State(), SelectionState::Normal);
    w.Release(b);
  }
  EXPECT_EQ(counter.Count, 0);
  // The first round enters Log once. The second goes back to the button, which gives Exit, and
  // returns, which gives Enter. No Down, Up or Click appears, although the pointer was over Log at
  // each press.
  const std::vector<std::string> expected{"Log:Enter", "Log:Exit", "Log:Enter"};
  EXPECT_EQ(calls, expected);
}

TEST_F(PointerEventsTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
  PointerLog& log = AddLogged("W", *w.root, {0, 0}, {300, 300});
  const Vec2 start = WidgetWorld::FromCentre({0, 0});
  w.MoveTo(start);
  w.Press();
  w.MoveTo(start + Vec2{6, 0});  // under the 10 px threshold
  // The last entry is still the press, so 6 px have started nothing.
  EXPECT_EQ(calls.back(), "W:Down");
  w.MoveTo(start + Vec2{12, 0});
  w.Step();  // no movement, no drag notification
  w.MoveTo(start + Vec2{40, 5});
  w.Release();
  // Passing the threshold at 12 px gives DragBegin and the first Drag together; the move to 40 px
  // gives the second, and the still frame between them none. W still gets its Click, because it
  // was itself the thing dragged and the release was over it. DragEnd comes last.
  const std::vector<std::string> expected{"W:Enter", "W:Down", "W:DragBegin", "W:Drag", "W:Drag", "W:Up", "W:Click", "W:DragEnd"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(log.LastDrag, start + Vec2(40, 5));
}

TEST_F(PointerEventsTest, DragListenerThatWaivesTheThresholdFollowsAtOnce) {
  AddLogged("Stick", *w.root, {0, 0}, {300, 300}, true);
  const Vec2 start = WidgetWorld::FromCentre({0, 0});
  w.MoveTo(start);
  w.Press();
  // One pixel is enough here, where the default would wait for 10. The press alone starts no drag:
  // DragBegin comes with the first movement.
  w.MoveTo(start + Vec2{1, 0});
  const std::vector<std::string> expected{"Stick:Enter", "Stick:Down", "Stick:DragBegin", "Stick:Drag"};
  EXPECT_EQ(calls, expected);
}

TEST_F(PointerEventsTest, DraggingTheListUnderAButtonCancelsItsClick) {
  PointerLog& list = AddLogged("List", *w.root, {0, 0}, {400, 400});
  ClickCounter counter;
  // The button does not listen for drags, so one that starts on it goes to the list, its parent.
  AddButton("Item", list.Object(), {0, 0}, {100, 100}, counter);
  const Vec2 start = WidgetWorld::FromCentre({0, 0});
  w.MoveTo(start);
  w.Press();
  w.MoveTo(start + Vec2{0, 30});
  // Back at the start, over the button, the release would otherwise be a click. It stays cancelled
  // because the drag went to another object than the one pressed; a widget that is dragged itself
  // keeps its click.
  w.MoveTo(start);
  w.Release();
  EXPECT_EQ(counter.Count, 0);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "List:DragEnd"), calls.end());
}

TEST_F(PointerEventsTest, HoverEntersAndLeavesEachObjectOfTheChainOnce) {
  SceneObject& panel = w.AddRect("Panel", *w.root, {0, 0}, {600, 200});
  panel.AddComponent<HoverLog>(calls);
  AddLogged("Left", panel, {-150, 0}, {100, 100});
  AddLogged("Right", panel, {150, 0}, {100, 100});
  w.MoveTo(WidgetWorld::FromCentre({-150, 0}));
  w.MoveTo(WidgetWorld::FromCentre({150, 0}));
  w.MoveTo(WidgetWorld::FromCentre({0, 300}));
  // Entering goes from the child up to the panel, and leaving follows the same order. Between Left
  // and Right the panel is in both chains, so it hears nothing; it hears Exit when the pointer
  // goes to y = 300, beyond its upper edge at 100.
  const std::vector<std::string> expected{"Left:Enter", "parent:Enter", "Left:Exit", "Right:Enter", "Right:Exit", "parent:Exit"};
  EXPECT_EQ(calls, expected);
}

TEST_F(PointerEventsTest, TapWithinOneFrameIsAClick) {
  ClickCounter counter;
  AddButton("B", *w.root, {0, 0}, {100, 100}, counter);
  // All three changes reach the input before the frame is handled, so the button is already up
  // again by then. The click has to come from the press and release recorded in that frame, not
  // from the held state.
  w.Step([](Input& in) {
    in.MovePointer(WidgetWorld::FromCentre({0, 0}));
    in.PressPointer(0);
    in.ReleasePointer(0);
  });
  EXPECT_EQ(counter.Count, 1);
}

TEST_F(PointerEventsTest, TheSecondClickOfADoubleClickDoesNotReachWhatTheFirstOneOpened) {
  // A opens B where it stood (a list that opens the next screen): a double click on A must not click B.
  ClickCounter a, b;
  WidgetButton& first = AddButton("A", *w.root, {0, 0}, {100, 100}, a);
  WidgetButton& next = AddButton("B", *w.root, {0, 0}, {100, 100}, b);
  next.Object().SetActive(false);
  // Does not move the pointer, so clicks made with it share a position until the next MoveTo.
  const auto click = [&] {
    w.Press();
    w.Release();
  };
  w.MoveTo(WidgetWorld::FromCentre({0, 0}));
  click();
  click();
  EXPECT_EQ(a.Count, 2) << "a double click on the same widget clicks it twice";
  first.Object().SetActive(false);
  next.Object().SetActive(true);
  // Ten frames keep the next click within the double-click time of the last one. B has since taken
  // A's place at the same point, so that click is swallowed.
  for (int frame = 0; frame < 10; ++frame) w.Step();
  click();
  EXPECT_EQ(b.Count, 0) << "the second click of the double click reached the new widget";
  // Forty more frames take it past the double-click time, so the same click on the same spot now
  // counts.
  for (int frame = 0; frame < 40; ++frame) w.Step();
  click();
  EXPECT_EQ(b.Count, 1) << "a tap after the double-click time is the player's own";
  // 40 px up is still inside the 100 px box, which reaches to 50. The widget under the pointer
  // changes again and the click follows quickly, so the distance from the last click is all that
  // lets this one through.
  w.MoveTo(WidgetWorld::FromCentre({0, 40}));
  first.Object().SetActive(true);
  next.Object().SetActive(false);
  click();
  EXPECT_EQ(a.Count, 3) << "a quick tap somewhere else is no double click";
}

TEST_F(PointerEventsTest, FingerPressesLikeTheMouseAndLeavesWhenLifted) {
  AddLogged("W", *w.root, {0, 0}, {100, 100});
  const Vec2 p = WidgetWorld::FromCentre({0, 0});
  // A touch is given as finger id, position, movement since the last report and phase.
  w.Step([&](Input& in) { in.SetTouch({0, p, {}, TouchPhase::Began}); });
  w.Step([&](Input& in) { in.SetTouch({0, p, {}, TouchPhase::Ended}); });
  // The finger is gone after the lift, so the hover must end with a single Exit; the second empty
  // frame would show a repeated one.
  w.Step();
  w.Step();
  const std::vector<std::string> expected{"W:Enter", "W:Down", "W:Up", "W:Click", "W:Exit"};
  EXPECT_EQ(calls, expected);  // the pointer stays where the finger lifted, but hovers nothing

  // The pointer still stands at p, so a real movement, even of one pixel, is what makes the widget
  // hovered again.
  w.MoveTo(p + Vec2{1, 0});  // a mouse takes over
  EXPECT_EQ(calls.back(), "W:Enter");
}

TEST_F(PointerEventsTest, TwoFingersHoldAStickAndPressAButtonAtOnce) {
  AddLogged("Stick", *w.root, {-300, 0}, {200, 200}, /*waiveThreshold=*/true);
  AddLogged("Button", *w.root, {300, 0}, {120, 120});
  const Vec2 stick = WidgetWorld::FromCentre({-300, 0}), button = WidgetWorld::FromCentre({300, 0});
  w.Step([&](Input& in) { in.SetTouch({1, stick, {}, TouchPhase::Began}); });
  // The finger stays inside the stick's 200 px box, which reaches 100 px each way, so no Exit
  // comes while it is moved.
  w.Step([&](Input& in) { in.SetTouch({1, stick + Vec2{40, 0}, {40, 0}, TouchPhase::Moved}); });
  w.Step([&](Input& in) { in.SetTouch({2, button, {}, TouchPhase::Began}); });
  // The first finger moves while the second holds the button. Each must keep its own press, hover
  // and drag, or this movement would be taken for a drag of the button.
  w.Step([&](Input& in) { in.SetTouch({1, stick + Vec2{40, 30}, {0, 30}, TouchPhase::Moved}); });
  w.Step([&](Input& in) { in.SetTouch({2, button, {}, TouchPhase::Ended}); });
  w.Step([&](Input& in) { in.SetTouch({1, stick + Vec2{40, 30}, {}, TouchPhase::Ended}); });
  w.Step();
  const std::vector<std::string> expected{
      "Stick:Enter", "Stick:Down",                          // the first finger holds the stick
      "Stick:DragBegin", "Stick:Drag",                      // and moves it
      "Button:Enter", "Button:Down",                        // a second finger presses the button
      "Stick:Drag",                                         // the stick goes on moving meanwhile
      "Button:Up", "Button:Click", "Button:Exit",           // the button is let go, the stick still held
      "Stick:Up", "Stick:Click", "Stick:DragEnd", "Stick:Exit"};  // a drag of what it would click
  // The whole list is compared, so the order between the two fingers matters too: the button's Up,
  // Click and Exit must all come before the stick is let go.
  EXPECT_EQ(calls, expected);
}

TEST_F(PointerEventsTest, FingerTakenAwayOrTappedWithinAFrame) {
  AddLogged("W", *w.root, {0, 0}, {100, 100});
  const Vec2 p = WidgetWorld::FromCentre({0, 0});
  // Down and up between two frames: the input layer keeps only the lift, which is still a tap.
  w.Step([&](Input& in) {
    in.SetTouch({3, p, {}, TouchPhase::Began});
    in.SetTouch({3, p, {}, TouchPhase::Ended});
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"W:Enter", "W:Down", "W:Up", "W:Click", "W:Exit"}));
  // The second half expects a list of its own, so the entries of the tap are removed first.
  calls.clear();
  // A cancelled touch and a finger dropped by Reset (the focus went) are let go without a click.
  w.Step([&](Input& in) { in.SetTouch({4, p, {}, TouchPhase::Began}); });
  w.Step([&](Input& in) { in.SetTouch({4, p, {}, TouchPhase::Canceled}); });
  w.Step([&](Input& in) { in.SetTouch({5, p, {}, TouchPhase::Began}); });
  // Reset removes the touch without an Ended or Canceled phase, so the dispatcher has to notice
  // for itself that the finger is gone and still send Up and Exit.
  w.Step([&](Input& in) { in.Reset(); });
  // The same four entries are expected for the cancelled finger and for the dropped one. The
  // missing Click is the difference from a normal lift.
  const std::vector<std::string> twice{"W:Enter", "W:Down", "W:Up", "W:Exit"};
  std::vector<std::string> expected = twice;
  expected.insert(expected.end(), twice.begin(), twice.end());
  EXPECT_EQ(calls, expected);
}

TEST_F(PointerEventsTest, SmallTargetsAreHitWithinTheMinimumBox) {
  w.AddImage("Small", *w.root, {0, 0}, {40, 20});
  w.AddImage("Wide", *w.root, {300, 0}, {400, 20});
  w.AddImage("Neighbour", *w.root, {0, 60}, {200, 40});
  // Fixes the density so the result does not depend on the screen: 254 dots an inch are 10 a
  // millimetre, so the 90 px box is 9 mm wide.
  w.pointer->SetScreenDensity(254);  // 10 pixels a millimetre: 90 pixels each way
  struct Case {
    Vec2 Offset;
    const char* Expected;  // nullptr: nothing
  };
  // Small is 40 by 20 but is hit up to 45 px from its centre, so 44 hits and 46 misses. Neighbour
  // starts at y = 40, so 42 lies in both and goes to Neighbour itself. Wide grows in height alone:
  // its left edge stays at x = 100, and 99 misses.
  const Case cases[] = {
      {{44, 0}, "Small"},      {{0, -44}, "Small"},  {{46, 0}, nullptr},  {{0, -46}, nullptr},
      {{0, 42}, "Neighbour"},  // the box does not reach over a target drawn above it
      {{300, 44}, "Wide"},     {{300, -46}, nullptr}, {{99, 0}, nullptr},  // wide enough across: its own width
  };
  for (const Case& c : cases) {
    const WidgetGraphic* hit = w.pointer->HitTest(WidgetWorld::FromCentre(c.Offset));
    // A miss is turned into the word "nothing", so that both outcomes are compared as text and a
    // failure can be read.
    EXPECT_EQ(hit ? hit->Object().Name() : std::string("nothing"), c.Expected ? c.Expected : "nothing")
        << "at " << c.Offset.x << ", " << c.Offset.y;
  }
  // Zero turns the larger box off. 30 px below the centre was within the 45 px reach before, but
  // lies outside the real height of 10 px each way.
  w.pointer->MinimumHitPixels = 0;
  EXPECT_EQ(w.pointer->HitTest(WidgetWorld::FromCentre({0, -30})), nullptr);
}

TEST_F(PointerEventsTest, WidgetDestroyedWhilePressedHearsNothingMore) {
  PointerLog& log = AddLogged("W", *w.root, {0, 0}, {100, 100});
  w.MoveTo(WidgetWorld::FromCentre({0, 0}));
  w.Press();
  // The log must not be used from here on. The entries it made stay readable because the list
  // belongs to the fixture.
  w.world.Destroy(log.Object());
  w.Step();
  w.Release();
  const std::vector<std::string> expected{"W:Enter", "W:Down"};
  EXPECT_EQ(calls, expected);
  // The dispatcher must also forget the pressed object, not just stay silent about it.
  EXPECT_EQ(w.pointer->PressedObject(), nullptr);
}

TEST_F(PointerEventsTest, ButtonInANonInteractableGroupDoesNotClick) {
  ClickCounter counter;
  WidgetButton& button = AddButton("B", *w.root, {0, 0}, {100, 100}, counter);
  // The group sits on the root, above the button, so the button has to take the setting from an
  // ancestor. It reports Disabled although it was not switched off itself.
  WidgetGroup& group = *w.root->AddComponent<WidgetGroup>();
  group.Interactable = false;
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  EXPECT_EQ(counter.Count, 0);
  EXPECT_EQ(button.State(), SelectionState::Disabled);
  // Setting the field back is enough: the next click must read the new value without any other
  // call.
  group.Interactable = true;
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  EXPECT_EQ(counter.Count, 1);
}

TEST_F(PointerEventsTest, HitTestAnswersForAnyPointWithoutInput) {
  w.AddImage("Bottom", *w.root, {0, 0}, {400, 400});
  WidgetImage& top = w.AddImage("Top", *w.root, {100, 0}, {100, 100});
  // No pointer was moved or pressed, so the answer comes from the point alone. Top covers x from
  // 50 to 150 and lies over Bottom, which reaches 200 px each way; -100 is on Bottom alone, and
  // 300 is outside both.
  EXPECT_EQ(w.pointer->HitTest(WidgetWorld::FromCentre({100, 0})), &top);
  EXPECT_NE(w.pointer->HitTest(WidgetWorld::FromCentre({-100, 0})), nullptr);
  EXPECT_EQ(w.pointer->HitTest(WidgetWorld::FromCentre({300, 0})), nullptr);
}

}  // namespace
}  // namespace crash
