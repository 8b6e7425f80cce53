// Opening and finding forms by id through the "UIForm" table.

#include "ui/UIExtension.h"

#include <gtest/gtest.h>

#include "FormWorld.h"
#include "data/AssetUtility.h"
#include "platform/widgets/WidgetSlider.h"

namespace crash {
namespace {

using test::FormWorld;
using test::TestForm;

// Covers opening, finding and closing forms by an id that is looked up in a table, and the routine
// that moves a slider over time. An open request returns a serial id or nothing, and the form
// itself is there after a step, so tests request, step and then look. The refusals matter as much
// as the successes: a form already loading or open, and an id without a row.
class UIExtensionTest : public ::testing::Test {
 protected:
  FormWorld w;
};

TEST_F(UIExtensionTest, ASingleInstanceFormOpenedTwiceInOneFrameOpensOnce) {
  const std::optional<int> first = UIExtension::OpenUIForm(w.UI(), test::kTestForm);
  const std::optional<int> second = UIExtension::OpenUIForm(w.UI(), test::kTestForm);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(second.has_value()) << "the second open sees the first one loading";
  w.Step();
  // Counted by asset rather than by id, so a second instance would show up however it was opened.
  EXPECT_EQ(w.UI().GetUIForms(AssetUtility::GetUIFormAsset("TestForm")).size(), 1u);

  // While it is open it is neither opened again nor brought forward.
  TestForm* open = dynamic_cast<TestForm*>(w.UI().GetUIForm(*first));
  ASSERT_NE(open, nullptr);
  const int depth = open->Depth();
  // The undefined id is refused in the same way, as an empty result.
  EXPECT_FALSE(UIExtension::OpenUIForm(w.UI(), UIFormId::Undefined).has_value());
  EXPECT_FALSE(UIExtension::OpenUIForm(w.UI(), test::kTestForm).has_value());
  w.Step();
  EXPECT_EQ(open->Depth(), depth);
  EXPECT_EQ(open->SerialId(), *first);
}

TEST_F(UIExtensionTest, AFormThatAllowsSeveralInstancesOpensEachTime) {
  ASSERT_TRUE(UIExtension::OpenUIForm(w.UI(), test::kTestPopup).has_value());
  ASSERT_TRUE(UIExtension::OpenUIForm(w.UI(), test::kTestPopup).has_value());
  w.Step();
  EXPECT_EQ(w.UI().GetUIGroup("Popup")->UIFormCount(), 2);
}

TEST_F(UIExtensionTest, AnIdWithoutARowOpensFindsAndLogsNothing) {
  // Capturing starts before the calls, so a message of any level from any of the three fails the
  // test.
  LogCapture log;
  EXPECT_FALSE(UIExtension::OpenUIForm(w.UI(), 199).has_value());
  EXPECT_FALSE(UIExtension::HasUIForm(w.UI(), 199));
  EXPECT_EQ(UIExtension::GetUIForm(w.UI(), 199), nullptr);
  w.Step();
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UIExtensionTest, FindingAFormLooksInTheNamedGroupOrInAll) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  struct Case {
    std::string_view Group;
    bool Found;
  };
  // An empty group name searches all groups; "Popup" exists but does not hold the form, and an
  // unknown group simply finds nothing.
  for (const Case& c : {Case{"", true}, Case{"Main", true}, Case{"Popup", false}, Case{"NoSuchGroup", false}}) {
    EXPECT_EQ(UIExtension::HasUIForm(w.UI(), test::kTestForm, c.Group), c.Found) << c.Group;
    EXPECT_EQ(UIExtension::GetUIForm(w.UI(), test::kTestForm, c.Group), c.Found ? form : nullptr) << c.Group;
  }
  // Rows of one layout find each other's instances: they name the same asset.
  EXPECT_EQ(UIExtension::GetUIForm(w.UI(), test::kTestPopup), form);
}

TEST_F(UIExtensionTest, CloseUIFormClosesAtOnce) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  // No step follows, so the form must be gone when the call returns, without the fade of an
  // ordinary Close().
  UIExtension::CloseUIForm(w.UI(), *form);
  EXPECT_FALSE(UIExtension::HasUIForm(w.UI(), test::kTestForm));
  EXPECT_FALSE(form->Object().ActiveSelf());
}

TEST_F(UIExtensionTest, SmoothValueMovesASliderLinearlyOnGameTime) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  SceneObject& volume = w.World().CreateObject("Volume", form->panel);
  WidgetRect::Ensure(volume);
  auto* slider = volume.AddComponent<WidgetSlider>();
  // Connected before the routine starts, so that the form's Volumes records every value the slider
  // reports.
  slider->OnValueChanged.AddLayoutCall(form->Object(), "OnVolume");
  w.Step();
  // 0.1 s is six frames at 60 a second, so the way from 0 to 0.6 goes in steps of 0.1.
  form->StartRoutine(UIExtension::SmoothValue(*slider, 0.6f, 0.1f));
  w.Steps(3);
  ASSERT_EQ(form->Volumes.size(), 3u) << "each step tells the slider's listeners";
  EXPECT_NEAR(form->Volumes[0], 0.1f, 1e-4f);
  EXPECT_NEAR(form->Volumes[1], 0.2f, 1e-4f);
  // Eight steps in all, two more than needed: the slider must stop on exactly 0.6 and not run past
  // it.
  w.Steps(5);
  EXPECT_EQ(slider->Value(), 0.6f);
}

}  // namespace
}  // namespace crash
