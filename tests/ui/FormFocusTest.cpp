// The forms on a gamepad: the d-pad puts a framed focus on the settings form's widgets and moves
// it the way pressed, A activates the focused widget as a click, left and right step a focused
// slider, a pointer press hides the frame, and A is the form's Enter only while nothing is
// focused.

#include <gtest/gtest.h>

#include <memory>

#include "GameFormsWorld.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetSlider.h"
#include "platform/widgets/WidgetToggle.h"
#include "ui/FormFocus.h"
#include "ui/FormKeys.h"
#include "ui/SettingForm.h"

namespace crash {
namespace {

using test::GameFormsWorld;

class FormFocusTest : public ::testing::Test {
 protected:
  FormFocusTest() {
    GameEntry::Localization().SetCurrentLanguage(Language::English);
    focus = &w.World().AddService(std::make_unique<FormFocus>(w.World()), FormFocus::kFrameOrder);
  }
  void Pad(const char* key) { w.TapKey(std::string("Pad ") + key); }
  SettingForm* Open() {
    SettingForm* form = w.Open<SettingForm>(UIFormId::SettingForm);
    w.Steps(30);  // past its first frame, which hears no press
    return form;
  }
  SceneObject* Frame(const SettingForm& form) const { return form.Object().FindChild("FocusFrame"); }

  GameFormsWorld w;
  FormFocus* focus = nullptr;
};

TEST_F(FormFocusTest, TheDPadMovesAFramedFocusAndAActivatesIt) {
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(focus->Focused(), nullptr) << "no focus before the pad is used";
  w.Step([](Input& in) { in.PressKey("Pad A"); });
  EXPECT_TRUE(FormKeys::ConfirmPressed(*form)) << "A is the form's Enter while nothing has the focus";
  w.Step([](Input& in) { in.ReleaseKey("Pad A"); });
  Pad("DPad Down");
  ASSERT_NE(focus->Focused(), nullptr);
  EXPECT_TRUE(FormFocus::HasFocus(*form));
  // Down from wherever it starts reaches the bottom row, then right the ghost switch at its end.
  for (int i = 0; i < 6; ++i) Pad("DPad Down");
  for (int i = 0; i < 3; ++i) Pad("DPad Right");
  EXPECT_EQ(focus->Focused(), &form->m_GhostToggle->Object());
  SceneObject* frame = Frame(*form);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->ActiveSelf());
  const WidgetBox framed = WidgetRect::Ensure(*frame).ScreenBox();
  const WidgetBox toggle = WidgetRect::Ensure(form->m_GhostToggle->Object()).ScreenBox();
  EXPECT_LT(framed.Min.x, toggle.Min.x);
  EXPECT_LT(framed.Min.y, toggle.Min.y);
  EXPECT_GT(framed.Max().x, toggle.Max().x) << "the frame stands around the focused widget";
  EXPECT_GT(framed.Max().y, toggle.Max().y);

  w.Step([](Input& in) { in.PressKey("Pad A"); });
  EXPECT_FALSE(FormKeys::ConfirmPressed(*form)) << "A is no Enter while a widget has the focus";
  w.Step([](Input& in) { in.ReleaseKey("Pad A"); });
  EXPECT_FALSE(form->m_GhostToggle->IsOn()) << "A clicks the focused switch";
  EXPECT_FALSE(w.Settings().GetBool("Setting.Ghost", true));

  w.Step([](Input& in) { in.PressPointer(0); });
  w.Step([](Input& in) { in.ReleasePointer(0); });
  EXPECT_EQ(focus->Focused(), nullptr) << "the pointer takes over";
  EXPECT_FALSE(Frame(*form)->ActiveSelf());
}

TEST_F(FormFocusTest, LeftAndRightStepAFocusedSlider) {
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  // Up to the top row, the music's; its switch is left of its slider.
  for (int i = 0; i < 7; ++i) Pad("DPad Up");
  if (focus->Focused() == &form->m_MusicMuteToggle->Object()) Pad("DPad Right");
  ASSERT_EQ(focus->Focused(), &form->m_MusicVolumeSlider->Object());
  form->m_MusicVolumeSlider->SetValueWithoutNotify(0.5f);
  const float before = 0.5f;
  Pad("DPad Right");
  EXPECT_NEAR(form->m_MusicVolumeSlider->Value(), before + 0.1f, 1e-4f);
  EXPECT_NEAR(w.Settings().GetFloat("Setting.MusicVolume", 0), before + 0.1f, 1e-4f) << "as a drag would, it is stored";
  Pad("DPad Left");
  Pad("DPad Left");
  EXPECT_NEAR(form->m_MusicVolumeSlider->Value(), before - 0.1f, 1e-4f);
  EXPECT_EQ(focus->Focused(), &form->m_MusicVolumeSlider->Object()) << "left and right stayed on the slider";
}

}  // namespace
}  // namespace crash
