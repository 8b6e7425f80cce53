// What a layout names on its form: handlers its widgets call, fields it sets, and the widgets
// that scripts and the pointer reach through them.

#include "ui/FormBinding.h"

#include <gtest/gtest.h>

#include "FormWorld.h"
#include "platform/framework/SceneFileLoader.h"
#include "platform/widgets/PointerEvents.h"
#include "platform/widgets/WidgetButton.h"

namespace crash {
namespace {

using test::FormWorld;
using test::TestForm;

// A layout refers to its form's fields and handlers by name, and these tests follow such names in
// both directions. Some open a layout and check the members it filled, or send messages by name
// with text arguments; others start from a handler name and look for the widget bound to it, or
// click where two forms overlap. Bad names and arguments must be logged while the form goes on
// working.
class FormBindingTest : public ::testing::Test {
 protected:
  FormWorld w;
};

TEST_F(FormBindingTest, TheLayoutsFieldsReachTheFormsMembers) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->label, nullptr);
  // The field holds a widget while the layout names an object, so the widget's owner is compared;
  // the panel field is an object itself.
  EXPECT_EQ(&form->label->Object(), form->Object().FindChild("Panel/Label"));
  EXPECT_EQ(form->panel, form->Object().FindChild("Panel"));
}

TEST_F(FormBindingTest, HandlersAnswerMessagesByNameWithTheirArguments) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  SceneObject& object = form->Object();
  EXPECT_TRUE(object.SendMessage("OnOk"));
  EXPECT_TRUE(object.SendMessage("OnVolume", "0.25"));
  EXPECT_TRUE(object.SendMessage("OnSwitch", "False"));
  EXPECT_EQ(form->OkPresses, 1);
  // Arguments travel as text and are converted on the way: "0.25" arrives as a float and "False"
  // as a bool.
  EXPECT_EQ(form->Volumes, (std::vector<float>{0.25f}));
  EXPECT_EQ(form->Switches, (std::vector<bool>{false}));
  // The return value tells whether a handler of that name was found.
  EXPECT_FALSE(object.SendMessage("OnNothing"));
}

TEST_F(FormBindingTest, AnArgumentThatDoesNotParseIsReportedAndNotPassedOn) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* Handler;
    const char* Argument;
  };
  LogCapture log;
  // Each argument fails for its handler's type: a word and an empty text for a number, "yes" for a
  // bool, and 1.5 for a sound id that must be whole.
  for (const Case& c : {Case{"OnVolume", "loud"}, Case{"OnVolume", ""}, Case{"OnSwitch", "yes"}, Case{"PlayUISound", "1.5"}}) {
    form->Object().SendMessage(c.Handler, c.Argument);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("TestForm.") + c.Handler + ": the argument \"" + c.Argument + "\""))
        << c.Handler << " " << c.Argument;
  }
  // A failed conversion must not call the handler with a default such as 0 or false, which would
  // add an entry here.
  EXPECT_TRUE(form->Volumes.empty());
  EXPECT_TRUE(form->Switches.empty());
}

TEST_F(FormBindingTest, EveryFormAnswersPlayUISound) {
  TestForm* form = w.Open(test::kTestForm);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Object().SendMessage("PlayUISound", "1"));
  w.Step();
  bool played = false;
  for (const AudioRequest& r : w.Audio().Requests())
    played = played || (r.What == AudioRequest::Kind::Play && r.Path.find("UISounds/ui_click.ogg") != std::string::npos);
  EXPECT_TRUE(played);
}

TEST_F(FormBindingTest, AWidgetFieldNamingAnObjectWithoutThatWidgetIsReported) {
  // The label field wants a WidgetText, but the Panel it names has only a WidgetRect.
  w.Assets.Write("UI/UIForms/BadForm.tmpl", R"({"name": "BadForm", "components": [
      {"type": "WidgetRect"}, {"type": "TestForm", "label": "Panel"}],
    "children": [{"name": "Panel", "components": [{"type": "WidgetRect"}]}]})");
  LogCapture log;
  const int serialId = w.UI().OpenUIForm("Assets/GameMain/UI/UIForms/BadForm.tmpl", "Main");
  w.Step();
  auto* form = dynamic_cast<TestForm*>(w.UI().GetUIForm(serialId));
  ASSERT_NE(form, nullptr) << "the form still opens";
  // The field stays null, so code using an optional widget field has to expect that.
  EXPECT_EQ(form->label, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "TestForm: field \"label\":")) << log.Entries().size();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BadForm/Panel has no WidgetText"));
}

TEST_F(FormBindingTest, ScriptsFindTheWidgetBoundToAHandlerOfTheTopmostOpenForm) {
  TestForm* below = w.Open(test::kTestForm);
  TestForm* above = w.Open(test::kTestPopup);
  ASSERT_TRUE(below && above);
  EXPECT_EQ(FormBinding::FindOpenForm(w.UI(), "TestForm"), above) << "by class name, the one drawn on top";
  // Both forms share a class, so only drawing order decides. Raising the depth of the lower form's
  // group above the popup's reverses the answer without reopening anything.
  w.UI().GetUIGroup("Main")->SetDepth(5);
  EXPECT_EQ(FormBinding::FindOpenForm(w.UI(), "TestForm"), below);
  EXPECT_EQ(FormBinding::FindOpenForm(w.UI(), "MenuForm"), nullptr);

  EXPECT_EQ(FormBinding::WidgetBoundTo(*below, "OnOk"), below->Object().FindChild("Panel/Ok")) << "a common button";
  EXPECT_EQ(FormBinding::WidgetBoundTo(*below, "OnPlain"), below->Object().FindChild("Panel/Plain")) << "a plain button";
  EXPECT_EQ(FormBinding::WidgetBoundTo(*below, "OnVolume"), nullptr) << "bound to nothing in this layout";
}

TEST_F(FormBindingTest, AnUnregisteredFormClassHasTheCommonHandlersUnderItsOwnName) {
  // A form type local to the test has no binding of its own, so Of has to fall back to the
  // handlers common to all forms.
  struct LooseForm : UGuiForm {};
  LooseForm form;
  const FormBinding& binding = FormBinding::Of(form);
  EXPECT_EQ(binding.FormName(), "LooseForm");
  EXPECT_NE(binding.FindHandler("PlayUISound"), nullptr);
  EXPECT_EQ(binding.FindHandler("OnOk"), nullptr);
}

/// Frames of 1/60 s after which a click at the same place is a new one.
constexpr int kPastDoubleClick = static_cast<int>(PointerEvents::kDoubleClickSeconds * 60) + 2;

TEST_F(FormBindingTest, ThePointerPressesTheTopmostFormsButtonByDrawingOrder) {
  TestForm* below = w.Open(test::kTestForm);
  TestForm* above = w.Open(test::kTestPopup);
  ASSERT_TRUE(below && above);
  const Vec2 ok = FormWorld::CentreOf(*below, "Panel/Ok");
  ASSERT_EQ(ok, FormWorld::CentreOf(*above, "Panel/Ok")) << "the two buttons lie on each other";

  w.ClickAt(ok);
  EXPECT_EQ(above->OkPresses, 1);
  EXPECT_EQ(below->OkPresses, 0);

  // The lower group now draws above: the same press reaches the other form (a press of its own,
  // not the second half of a double click).
  w.UI().GetUIGroup("Main")->SetDepth(5);
  // Without this wait the click at the same spot would count as the second half of a double click
  // and not as a press of its own.
  w.Steps(kPastDoubleClick);
  w.ClickAt(ok);
  EXPECT_EQ(below->OkPresses, 1);
  EXPECT_EQ(above->OkPresses, 1);

  // Within a group, the form opened last takes it.
  w.UI().GetUIGroup("Main")->SetDepth(0);
  // With the depth back at 0 the same layout is opened twice in one group, so depth cannot decide
  // and only the order of opening is left.
  TestForm* lower = w.Open(test::kTestTop);
  TestForm* upper = w.Open(test::kTestTop);
  ASSERT_TRUE(lower && upper);
  w.Steps(kPastDoubleClick);
  // Both instances have the same layout, so the centre taken from the lower one is also over the
  // upper one's button.
  w.ClickAt(FormWorld::CentreOf(*lower, "Panel/Plain"));
  EXPECT_EQ(upper->PlainPresses, 1);
  EXPECT_EQ(lower->PlainPresses, 0);
}

}  // namespace
}  // namespace crash
