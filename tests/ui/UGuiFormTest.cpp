// The form base: what a form looks like to the player as it opens, fades, stacks and closes.

#include "ui/UGuiForm.h"

#include <gtest/gtest.h>

#include "FormWorld.h"
#include "platform/engine/Layers.h"
#include "platform/framework/CloseUIFormCompleteEventArgs.h"
#include "platform/framework/EventBus.h"
#include "platform/widgets/WidgetCanvas.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetHitTester.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {
namespace {

using test::FormWorld;
using test::TestForm;

// Follows a form through its life on screen: setup, place in the sorting order, fade in, pause and
// resume, fade out and close. Tests open small test forms in a FormWorld, advance it frame by
// frame and read opacity and sorting order between the steps. Sorting follows one sum, group depth
// × 10000 + place in group × 100 + the layout's own order, and nested layers keep their distance
// from it. Fades run on game time, so the frame counts and the time scale decide what a test sees.
// The path given to this helper must name an object with a canvas, as neither lookup is checked.
int SortOrderAt(const UGuiForm& form, std::string_view path) {
  return form.Object().FindChild(path)->GetComponent<WidgetCanvas>()->SortOrder;
}

// Every test gets a new fixture and with it a new world, so a changed time scale or group depth
// does not reach the next test.
class UGuiFormTest : public ::testing::Test {
 protected:
  float Alpha(const UGuiForm& form) const { return form.CanvasGroup()->Alpha; }
  /// Frames until the form is no longer open, at most `limit`.
  int FramesUntilClosed(const UGuiForm& form, int limit = 120) {
    // Steps before it looks, so the result is at least 1; -1 means the form was still open after
    // the limit, which callers catch by expecting a positive or an exact count.
    for (int frame = 1; frame <= limit; ++frame) {
      w.Step();
      if (!w.IsOpen(form)) return frame;
    }
    return -1;
  }

  FormWorld w;
};

TEST_F(UGuiFormTest, InitialisationGivesTheFormItsLayerOpacityAndPointerInputOverTheWholeGroup) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->CachedCanvas()->OverrideSorting);
  // This is the order the layout gives the form, the 5 that ends depths such as 105 or 20305.
  EXPECT_EQ(form->OriginalDepth(), 5);
  EXPECT_NE(form->CanvasGroup(), nullptr);
  EXPECT_NE(form->Object().GetComponent<WidgetHitTester>(), nullptr);
  const WidgetRect& rect = *form->Object().GetComponent<WidgetRect>();
  // Anchors at opposite corners with no extra size make the form fill its parent whatever the
  // parent's size.
  EXPECT_EQ(rect.AnchorMin(), (Vec2{0, 0}));
  EXPECT_EQ(rect.AnchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(rect.SizeDelta(), (Vec2{0, 0}));
  // A nested object is checked, to show that the layer is passed down to the children and not just
  // set on the root.
  EXPECT_EQ(form->Object().FindChild("Panel/Ok")->Layer(), Layers::NameToLayer("UI"));
}

TEST_F(UGuiFormTest, DepthIsGroupDepthAndPlaceInGroupAndTheLayoutsOrderWithNestedLayersKeepingTheirOffsets) {
  // Three forms in "Top" (depth 2): the last one opened lies third in its group.
  TestForm* bottom = w.Open(test::kTestTop);
  TestForm* middle = w.Open(test::kTestTop);
  TestForm* top = w.Open(test::kTestTop);
  ASSERT_TRUE(bottom && middle && top);
  // Gives 20305; the nested layers keep their layout offsets of 2 and 4 and so lie at 20307 and
  // 20309.
  EXPECT_EQ(top->Depth(), 2 * 10000 + 3 * 100 + 5);
  EXPECT_EQ(SortOrderAt(*top, "Panel/Inner"), 2 * 10000 + 3 * 100 + 5 + 2);
  EXPECT_EQ(SortOrderAt(*top, "Hidden"), 2 * 10000 + 3 * 100 + 5 + 4) << "inactive layers move with the form too";
  EXPECT_EQ(middle->Depth(), 20205);
  EXPECT_EQ(bottom->Depth(), 20105);

  // The bottom one goes: the others move down a place, their nested layers with them.
  bottom->Close(true);
  w.Step();
  // From second place to first: 20000 + 100 + 5, with the inner layer 2 above.
  EXPECT_EQ(middle->Depth(), 20105);
  EXPECT_EQ(SortOrderAt(*middle, "Panel/Inner"), 20107);
  EXPECT_EQ(top->Depth(), 20205);
  EXPECT_EQ(SortOrderAt(*top, "Hidden"), 20209);
}

TEST_F(UGuiFormTest, AGroupsNewDepthReordersItsForms) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  // "Main" has depth 0, so only the first place and the layout's order count: 0 + 100 + 5.
  EXPECT_EQ(form->Depth(), 105);
  w.UI().GetUIGroup("Main")->SetDepth(4);
  // Read without a step in between: the new depth has to reach the open forms within SetDepth
  // itself.
  EXPECT_EQ(form->Depth(), 40105);
  EXPECT_EQ(SortOrderAt(*form, "Panel/Inner"), 40107);
}

TEST_F(UGuiFormTest, OpeningFadesInOverThreeTenthsOfASecondOfGameTime) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  float previous = Alpha(*form);
  EXPECT_LT(previous, 0.1f);
  // At 60 frames a second the 0.3 s fade takes 18 frames, so after 16 it must still be rising and
  // below 1; the three further steps carry it past the end.
  for (int frame = 0; frame < 16; ++frame) {
    w.Step();
    EXPECT_GT(Alpha(*form), previous) << "frame " << frame;
    EXPECT_LT(Alpha(*form), 1.0f) << "frame " << frame;
    previous = Alpha(*form);
  }
  w.Steps(3);
  EXPECT_EQ(Alpha(*form), 1.0f) << "the fade ends on its target exactly";
}

TEST_F(UGuiFormTest, AFadeHoldsWhileTheTimeScaleIsZero) {
  // Stopped before the form opens, so the fade gets no game time at all; 120 frames would
  // otherwise be more than enough to finish it.
  w.World().GetTime().SetTimeScale(0);
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  w.Steps(120);
  EXPECT_EQ(Alpha(*form), 0.0f) << "a paused game shows the form transparent";
  w.World().GetTime().SetTimeScale(1);
  w.Steps(20);
  EXPECT_EQ(Alpha(*form), 1.0f);
}

TEST_F(UGuiFormTest, IgnoreFadeShowsAReusedFormAtOnceAfterItFadedOut) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  w.Steps(20);
  form->Close();
  ASSERT_GT(FramesUntilClosed(*form), 0);
  EXPECT_EQ(Alpha(*form), 0.0f);

  // Set on the closed instance, which works only because the next open hands back that same
  // object; the check on `again` guards this.
  form->IgnoreFade = true;
  TestForm* again = w.Open(test::kTestForm);
  ASSERT_EQ(again, form) << "the closed instance is reused";
  EXPECT_EQ(Alpha(*form), 1.0f);
  w.World().GetTime().SetTimeScale(0);
  w.Steps(5);
  EXPECT_EQ(Alpha(*form), 1.0f);
}

TEST_F(UGuiFormTest, ResumingFadesInAgain) {
  TestForm* below = w.Open(test::kTestForm);
  ASSERT_NE(below, nullptr);
  w.Steps(20);
  TestForm* pausing = w.Open(test::kTestPausing);
  ASSERT_NE(pausing, nullptr);
  EXPECT_FALSE(below->Object().ActiveSelf()) << "paused under a pausing form";

  // Closing at once skips the fade-out, so the form below resumes within this call and its new
  // fade can be caught at 0 before any step.
  pausing->Close(true);
  EXPECT_TRUE(below->Object().ActiveSelf());
  EXPECT_EQ(Alpha(*below), 0.0f);
  w.Steps(20);
  EXPECT_EQ(Alpha(*below), 1.0f);
}

TEST_F(UGuiFormTest, CloseFadesOutThenClosesOnce) {
  int closes = 0;
  struct Counter {
    int* Count;
    void OnClosed(EventSender, const GameEventArgs&) { ++*Count; }
  } counter{&closes};
  w.Services.Framework->Event().Subscribe(CloseUIFormCompleteEventArgs::EventId(), EventHandler(&counter, &Counter::OnClosed));
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  w.Steps(20);

  LogCapture log;
  form->Close();
  // Nine of the 18 frames, so the opacity should be near 0.5; the bounds leave room for a frame or
  // so either way.
  w.Steps(9);
  EXPECT_TRUE(w.IsOpen(*form));
  const float halfway = Alpha(*form);
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.7f);

  // A second Close() restarts the fade-out from where the first had got to.
  form->Close();
  w.Step();
  EXPECT_LT(Alpha(*form), halfway);
  EXPECT_GT(Alpha(*form), halfway - 0.1f) << "the second fade starts from the present opacity, not from 1";
  // One step was already taken after the second call, and 1 + 17 = 18 frames is 0.3 s: the second
  // fade takes its full time although it starts from about half.
  EXPECT_EQ(FramesUntilClosed(*form), 17) << "closed 0.3 s after the second call";
  w.Step();  // the close event is dispatched in the next frame
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "closing twice warned";

  form->Close();
  w.Steps(30);
  EXPECT_EQ(closes, 1) << "Close() on a closed form does nothing";
}

TEST_F(UGuiFormTest, CloseOnAFormThatIsNotActiveInTheSceneLeavesItOpenUnlessAtOnce) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  // Only the object is switched off; for the UI service the form is still open, which is why an
  // ordinary Close() can leave it so.
  form->Object().SetActive(false);
  form->Close();
  w.Steps(30);
  EXPECT_TRUE(w.IsOpen(*form));
  form->Close(true);
  EXPECT_FALSE(w.IsOpen(*form));
}

TEST_F(UGuiFormTest, AValueFadeOfNoDurationReachesItsTargetOnItsFirstStep) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  // The opening fade is still running and would write to the same opacity, so it has to stop
  // first.
  form->StopAllRoutines();
  form->StartRoutine(UIExtension::FadeToAlpha(*form->CanvasGroup(), 0.25f, 0));
  // No step is taken: the first part of the routine runs inside StartRoutine and must already set
  // the exact target.
  EXPECT_EQ(Alpha(*form), 0.25f);
}

TEST_F(UGuiFormTest, GroupLayersSortByGroupDepthAndTakeThePointer) {
  // Counts along with the names: Main 0, Popup 1 and Top 2 give sorting orders 0, 10000 and 20000.
  int depth = 0;
  for (const char* name : {"Main", "Popup", "Top"}) {
    const auto* helper = dynamic_cast<const UGuiGroupHelper*>(w.UI().GetUIGroup(name)->Helper());
    ASSERT_NE(helper, nullptr) << name;
    EXPECT_EQ(helper->Canvas()->SortOrder, depth * 10000) << name;
    EXPECT_NE(helper->Object().GetComponent<WidgetHitTester>(), nullptr) << name;
    ++depth;
  }
  w.UI().GetUIGroup("Popup")->SetDepth(7);
  EXPECT_EQ(dynamic_cast<const UGuiGroupHelper*>(w.UI().GetUIGroup("Popup")->Helper())->Canvas()->SortOrder, 70000);
}

}  // namespace
}  // namespace crash
