// The common button as the player's pointer meets it, through the real pointer events.

#include "ui/CommonButton.h"

#include <gtest/gtest.h>

#include "FormWorld.h"
#include "platform/widgets/WidgetGroup.h"

namespace crash {
namespace {

using test::FormWorld;
using test::TestForm;

// Each test opens the test form with a common button on its panel and drives it by pointer, then
// reads three results: the opacity of the button's group, the form's press count and the click
// sounds requested from audio. Hovering fades over several frames, while pressing and releasing
// set the opacity at once, so the number of steps between an action and its check matters.
class CommonButtonTest : public ::testing::Test {
 protected:
  CommonButtonTest() {
    form = w.Open(test::kTestForm);
    form->IgnoreFade = true;
    button = form->Object().FindChild("Panel/Ok")->GetComponent<CommonButton>();
    centre = FormWorld::CentreOf(*form, "Panel/Ok");
  }
  float Alpha() const { return button->CanvasGroup()->Alpha; }
  int UISoundsPlayed() {
    // The sound service is updated by hand before the requests are read. The count covers the
    // whole test so far, so one click must give exactly 1.
    w.Services.Framework->Sound().Update(0);
    int count = 0;
    for (const AudioRequest& r : w.Audio().Requests())
      if (r.What == AudioRequest::Kind::Play && r.Path.find("ui_click") != std::string::npos) ++count;
    return count;
  }

  FormWorld w;
  TestForm* form = nullptr;
  CommonButton* button = nullptr;
  Vec2 centre;
};

TEST_F(CommonButtonTest, HoverDimsOverTheFadeAndLeavingBrightensAgain) {
  ASSERT_NE(button, nullptr);
  w.MoveTo(centre);
  // One frame after the pointer arrives the fade is still on its way; the exact equality below
  // holds only once 20 frames have let it finish.
  EXPECT_GT(Alpha(), CommonButton::OnHoverAlpha);
  w.Steps(20);
  EXPECT_EQ(Alpha(), CommonButton::OnHoverAlpha);
  w.MoveTo({5, 5});
  EXPECT_LT(Alpha(), 1.0f);
  w.Steps(20);
  EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(CommonButtonTest, APressShowsThePressedDimAndItsReleaseOnTheButtonClicks) {
  w.MoveTo(centre);
  w.Steps(20);
  w.Press();
  EXPECT_EQ(form->OkPresses, 0) << "the click waits for the release";
  EXPECT_EQ(Alpha(), CommonButton::OnClickAlpha);
  w.Steps(5);
  EXPECT_EQ(Alpha(), CommonButton::OnClickAlpha);
  w.Release();
  EXPECT_EQ(form->OkPresses, 1) << "the release on the button clicks";
  EXPECT_EQ(UISoundsPlayed(), 1) << "the button's click sound, through its form";
  // The pointer still rests on the button, so the release goes back to the hover dim and not to
  // full opacity.
  EXPECT_EQ(Alpha(), CommonButton::OnHoverAlpha);
}

TEST_F(CommonButtonTest, APressInTheFrameThePointerArrivesKeepsThePressedDim) {
  // A finger lands on the button: enter and press in one frame; the hover fade must not undo the dim.
  w.Step([&](Input& in) {
    // Both events go into the same frame's input, which separate MoveTo and Press calls would not
    // do.
    in.MovePointer(centre);
    in.PressPointer(0);
  });
  w.Steps(20);
  EXPECT_EQ(Alpha(), CommonButton::OnClickAlpha);
  w.Release();
  EXPECT_EQ(form->OkPresses, 1);
}

TEST_F(CommonButtonTest, APressThatBeganBeforeTheButtonCameUnderThePointerClicksNothing) {
  // The press that opened this form, released over the button once the form is up.
  w.MoveTo(centre);
  // With the button inactive the press cannot land on it. It is active again before the release,
  // which therefore meets a button that never saw the press begin.
  form->Object().FindChild("Panel/Ok")->SetActive(false);
  w.Press();
  form->Object().FindChild("Panel/Ok")->SetActive(true);
  w.Steps(5);
  w.Release();
  EXPECT_EQ(form->OkPresses, 0);
  EXPECT_EQ(UISoundsPlayed(), 0);
}

TEST_F(CommonButtonTest, NotificationsOfOtherButtonsChangeAndInvokeNothing) {
  PointerEvent secondary;
  secondary.Position = centre;
  for (PointerButton other : {PointerButton::Secondary, PointerButton::Middle}) {
    secondary.Button = other;
    // The handlers are called directly, so the filter on the pointer button is tested in the
    // component itself.
    button->OnPointerEnter(secondary);
    button->OnPointerDown(secondary);
    button->OnPointerUp(secondary);
    button->OnPointerExit(secondary);
  }
  w.Steps(20);
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_EQ(form->OkPresses, 0);
  EXPECT_EQ(UISoundsPlayed(), 0);
}

TEST_F(CommonButtonTest, GoingInactiveRestoresFullOpacity) {
  w.MoveTo(centre);
  w.Press();
  ASSERT_EQ(Alpha(), CommonButton::OnClickAlpha);
  form->Close(true);
  EXPECT_EQ(Alpha(), 1.0f) << "a reused form shows the button bright";
}

}  // namespace
}  // namespace crash
