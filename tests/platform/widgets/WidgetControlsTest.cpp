// Buttons, toggles and sliders: their handlers, values and state tints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "platform/engine/Log.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetSlider.h"
#include "platform/widgets/WidgetToggle.h"
#include "platform/widgets/WidgetToggleGroup.h"

namespace crash {
namespace {

using test::WidgetWorld;

// A handler object whose calls are recorded, including ones that change the handler list.
struct Recorder {
  std::vector<std::string> Calls;
  // Must point to the event before RemoveSecond is called, since that handler uses it without a
  // check.
  WidgetEvent<>* Event = nullptr;
  void First() { Calls.push_back("first"); }
  void Second() { Calls.push_back("second"); }
  // Takes another handler off the list while the event is still calling its listeners. The object
  // and member function together identify a listener, so an equal pair built here finds the one
  // added earlier.
  void RemoveSecond() {
    Calls.push_back("remover");
    Event->RemoveListener({this, &Recorder::Second});
  }
  void Bool(bool v) { Calls.push_back(v ? "on" : "off"); }
  void Float(float v) { Calls.push_back(std::to_string(v)); }
};

// A form-like component that answers layout messages.
struct MessageTarget : Component {
  std::vector<std::string> Received;
  void Awake() override {
    // The name is captured by value because the loop variable is gone when a message arrives. The
    // captured pointer stays valid because string literals live as long as the program.
    for (const char* name : {"OnPlay", "OnSound", "OnVolume"})
      OnMessage(name, [this, name](const std::string& arg) { Received.push_back(std::string(name) + "(" + arg + ")"); });
  }
};

// Gives each test a fresh world with a canvas. Controls are placed by their offset from the canvas
// centre, which matches the offset given to FromCentre when clicking them.
class WidgetControlsTest : public ::testing::Test {
 protected:
  // The image is added first and the control joins it on the same object. The image gives the
  // control an area to hit and a graphic to tint.
  template <class T> T& Add(const std::string& name, Vec2 position, Vec2 size) {
    return *w.AddImage(name, *w.root, position, size).Object().AddComponent<T>();
  }
  WidgetWorld w;
};

TEST_F(WidgetControlsTest, ButtonHandlersHaveIdentity) {
  WidgetButton& button = Add<WidgetButton>("B", {0, 0}, {100, 100});
  Recorder r;
  r.Event = &button.OnClick;
  EXPECT_TRUE(button.OnClick.AddListener({&r, &Recorder::First}));
  EXPECT_FALSE(button.OnClick.AddListener({&r, &Recorder::First}));  // refused twice
  // The remover is added before Second, so at the first click Second is taken off the list while
  // its own call is still due.
  EXPECT_TRUE(button.OnClick.AddListener({&r, &Recorder::RemoveSecond}));
  EXPECT_TRUE(button.OnClick.AddListener({&r, &Recorder::Second}));
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  // A handler removed during a call still hears that call, and no later one.
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  const std::vector<std::string> expected{"first", "remover", "second", "first", "remover"};
  EXPECT_EQ(r.Calls, expected);
  EXPECT_TRUE(button.OnClick.RemoveListener({&r, &Recorder::First}));
  EXPECT_FALSE(button.OnClick.RemoveListener({&r, &Recorder::First}));
  // Three handlers were added, the remover took off Second and the test took off First, so the
  // remover itself is the one left.
  EXPECT_EQ(button.OnClick.ListenerCount(), 1u);
}

TEST_F(WidgetControlsTest, LayoutCallsSendTheirMessageWithTheValueAsText) {
  MessageTarget& form = *w.world.CreateObject("Form").AddComponent<MessageTarget>();
  // The three controls cover x -350 to -250, -50 to 50 and 200 to 400 from the centre, so each
  // click can hit only one of them.
  WidgetButton& button = Add<WidgetButton>("Play", {-300, 0}, {100, 100});
  button.OnClick.AddLayoutCall(form.Object(), "OnPlay");
  WidgetToggle& toggle = Add<WidgetToggle>("Sound", {0, 0}, {100, 100});
  toggle.OnValueChanged.AddLayoutCall(form.Object(), "OnSound");
  WidgetSlider& slider = Add<WidgetSlider>("Volume", {300, 0}, {200, 40});
  slider.OnValueChanged.AddLayoutCall(form.Object(), "OnVolume");

  w.ClickAt(WidgetWorld::FromCentre({-300, 0}));
  // A toggle starts on, so the first of these two clicks sends False and the second True.
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  // Setting the value from code notifies just as the pointer does. The number is sent as "0.25",
  // without trailing zeros.
  slider.SetValue(0.25f);
  const std::vector<std::string> expected{"OnPlay()", "OnSound(False)", "OnSound(True)", "OnVolume(0.25)"};
  EXPECT_EQ(form.Received, expected);
  ASSERT_EQ(button.OnClick.LayoutCalls(button.Object()).size(), 1u);
  EXPECT_EQ(button.OnClick.LayoutCalls(button.Object())[0].Target, &form.Object());
}

TEST_F(WidgetControlsTest, LayoutCallThatNobodyAnswersIsReported) {
  SceneObject& form = w.world.CreateObject("Form");
  WidgetButton& button = Add<WidgetButton>("Play", {0, 0}, {100, 100});
  button.OnClick.AddLayoutCall(form, "OnPlay");
  // Starts capturing before the click, because the warning appears when the event fires and not
  // when the layout call is added.
  LogCapture log;
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas/Play: no component of Form answers \"OnPlay\""));
  // The layout call outlives its target. After the form is destroyed the click must report a
  // missing target, which is a different message from a living target that does not answer.
  w.world.Destroy(form);
  w.Step();
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Canvas/Play: the target of \"OnPlay\" is missing"));
}

TEST_F(WidgetControlsTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
  WidgetToggle& toggle = Add<WidgetToggle>("T", {0, 0}, {100, 100});
  // The checkmark covers the middle of the toggle, so a click at the centre lands on both and must
  // still flip the toggle.
  WidgetImage& mark = w.AddImage("Mark", toggle.Object(), {0, 0}, {50, 50});
  toggle.SetCheckmark(&mark);
  Recorder r;
  toggle.OnValueChanged.AddListener({&r, &Recorder::Bool});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(mark.Tint().a, 1);
  w.ClickAt(WidgetWorld::FromCentre({0, 0}));
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(mark.Tint().a, 0);
  // The silent setter turns the toggle and its checkmark on without telling the listener. The next
  // call then finds nothing to change, so "off" from the click stays the only record.
  toggle.SetIsOnWithoutNotify(true);
  toggle.SetIsOn(true);  // no change, no notification
  EXPECT_EQ(r.Calls, std::vector<std::string>{"off"});
  EXPECT_EQ(mark.Tint().a, 1);
}

TEST_F(WidgetControlsTest, ToggleGroupKeepsOneOn) {
  WidgetToggleGroup& group = *w.world.CreateObject("Languages", w.root).AddComponent<WidgetToggleGroup>();
  std::vector<WidgetToggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    WidgetToggle& t = Add<WidgetToggle>("T" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {100, 100});
    // Toggles start on, so the state is set before joining: exactly one toggle is on when the
    // group is complete.
    t.SetIsOnWithoutNotify(i == 0);
    t.SetGroup(&group);
    toggles.push_back(&t);
  }
  Recorder r;
  toggles[0]->OnValueChanged.AddListener({&r, &Recorder::Bool});
  w.ClickAt(WidgetWorld::FromCentre({200, 0}));  // the third
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[2]->IsOn());
  // The first toggle was not clicked itself; the group switched it off, and its listeners hear of
  // that as of any other change.
  EXPECT_EQ(r.Calls, std::vector<std::string>{"off"});

  w.ClickAt(WidgetWorld::FromCentre({200, 0}));  // the one that is on stays on
  EXPECT_TRUE(toggles[2]->IsOn());

  // With switching off allowed, the same click that had no effect before now leaves the group with
  // no toggle on.
  group.AllowSwitchOff = true;
  w.ClickAt(WidgetWorld::FromCentre({200, 0}));
  EXPECT_FALSE(group.AnyTogglesOn());

  // A toggle that leaves the group is free again.
  toggles[1]->SetIsOn(true);
  toggles[1]->SetGroup(nullptr);
  // The second toggle is on but no longer a member, so turning the first one on must not turn it
  // off.
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(toggles[1]->IsOn());
}

// One range, the value to set, and the value and normalized value expected afterwards.
struct SliderCase {
  const char* Name;
  float Min, Max;
  bool Whole;
  float Set;
  float Value, Normalized;
};

class SliderValues : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderValues, ClampAndRound) {
  const SliderCase& c = GetParam();
  WidgetWorld w;
  WidgetSlider& slider = *w.AddImage("S", *w.root, {0, 0}, {200, 20}).Object().AddComponent<WidgetSlider>();
  // The maximum goes first because a slider starts with the range 0 to 1. For the range 5 to 5 the
  // steps are 0 to 5 and then 5 to 5, whereas setting the minimum first would pass through 5 to 1.
  slider.SetMaxValue(c.Max);
  slider.SetMinValue(c.Min);
  slider.SetWholeNumbers(c.Whole);
  slider.SetValue(c.Set);
  EXPECT_FLOAT_EQ(slider.Value(), c.Value);
  // The normalized value is the position within the range: 6.6 rounds to 7, and 7 of 0 to 10 is
  // 0.7. In the case of -10 to 10, setting -20 gives -10, which is 0. An empty range has no length
  // to divide by and is expected to give 0.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.Normalized);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(SliderCase{"Inside", 0, 1, false, 0.3f, 0.3f, 0.3f},
                                           SliderCase{"AboveMax", 0, 1, false, 4, 1, 1},
                                           SliderCase{"BelowMin", -10, 10, false, -20, -10, 0},
                                           SliderCase{"WholeRoundsToNearest", 0, 10, true, 6.6f, 7, 0.7f},
                                           SliderCase{"EmptyRange", 5, 5, false, 9, 5, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WidgetControlsTest, SliderFollowsThePointerAndShowsItsValue) {
  // A 400 px track with a fill and a handle area, as the setting form lays them out.
  WidgetSlider& slider = Add<WidgetSlider>("Volume", {0, 0}, {400, 40});
  SceneObject& fillArea = w.world.CreateObject("Fill Area", &slider.Object());
  WidgetRect::Ensure(fillArea).StretchOverParent();
  // The fill has no size of its own; the slider stretches it inside its area according to the
  // value.
  WidgetImage& fill = w.AddImage("Fill", fillArea, {0, 0}, {0, 0});
  SceneObject& handleArea = w.world.CreateObject("Handle Area", &slider.Object());
  WidgetRect::Ensure(handleArea).StretchOverParent();
  WidgetImage& handle = w.AddImage("Handle", handleArea, {0, 0}, {20, 0});
  slider.SetFillRect(fill.Rect());
  slider.SetHandleRect(handle.Rect());
  Recorder r;
  slider.OnValueChanged.AddListener({&r, &Recorder::Float});

  // The left end of the track, at x = 640 - 200 = 440 on the screen. A pointer 100 px to its right
  // is at 100 / 400 = 0.25 of the track.
  const Vec2 left = WidgetWorld::FromCentre({-200, 0});
  w.MoveTo(left + Vec2{100, 0});
  w.Press();
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  w.MoveTo(left + Vec2{300, 0});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  // 600 px along a 400 px track would be 1.5, so the value is held at the maximum of 1.
  w.MoveTo(left + Vec2{600, 0});  // past the end
  w.Release();
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  // One call for the press and one for each of the two moves; the release changes no value and
  // adds none.
  EXPECT_EQ(r.Calls.size(), 3u);

  slider.SetValue(0.5f);
  // Half of the 400 px track: the fill runs from 440 to 640, and the handle's centre sits at its
  // end.
  EXPECT_NEAR(fill.Rect()->ScreenBox().Size.x, 200, 1e-3f);
  EXPECT_NEAR(fill.Rect()->ScreenBox().Min.x, 440, 1e-3f);
  EXPECT_NEAR(handle.Rect()->ScreenCenter().x, 640, 1e-3f);

  slider.Direction = SliderDirection::RightToLeft;
  w.MoveTo(left + Vec2{100, 0});
  w.Press();
  w.Release();
  // Measured from the right end, the pointer at 100 px from the left is 300 px along, so 300 / 400
  // = 0.75. The fill is then 300 px wide and runs from 540 to the right end at 840.
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  EXPECT_NEAR(fill.Rect()->ScreenBox().Min.x, 540, 1e-3f);  // filled from the right end
}

TEST_F(WidgetControlsTest, NonInteractableSliderIgnoresThePointer) {
  WidgetSlider& slider = Add<WidgetSlider>("S", {0, 0}, {400, 40});
  slider.SetInteractable(false);
  // On a working slider this click would set (200 + 100) / 400 = 0.75, so a value still at 0 shows
  // that it was ignored.
  w.ClickAt(WidgetWorld::FromCentre({100, 0}));
  EXPECT_FLOAT_EQ(slider.Value(), 0);
}

TEST_F(WidgetControlsTest, ButtonTintFollowsHoverAndPressOverItsFadeTime) {
  WidgetButton& button = Add<WidgetButton>("B", {0, 0}, {100, 100});
  WidgetImage& image = *button.GetComponent<WidgetImage>();
  button.FadeDuration = 0.1f;
  w.MoveTo(WidgetWorld::FromCentre({0, 0}));
  EXPECT_EQ(button.State(), SelectionState::Highlighted);
  EXPECT_NE(image.Tint(), button.HighlightedColor);  // fading
  // Seven further steps outlast the 0.1 second fade, after which the tint has to equal the target
  // colour exactly.
  for (int i = 0; i < 7; ++i) w.Step();
  EXPECT_EQ(image.Tint(), button.HighlightedColor);
  // From here on tints change at once, so the checks below need no waiting.
  button.FadeDuration = 0;
  w.Press();
  EXPECT_EQ(image.Tint(), button.PressedColor);
  w.MoveTo(WidgetWorld::FromCentre({300, 0}));  // held, but off the button
  EXPECT_EQ(button.State(), SelectionState::Normal);
  w.Release();
  button.SetInteractable(false);
  // The colour changes in the call itself, without another step.
  EXPECT_EQ(image.Tint(), button.DisabledColor);
}

}  // namespace
}  // namespace crash
