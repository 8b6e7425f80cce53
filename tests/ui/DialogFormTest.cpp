// The message box and the questions that open it: its modes, default labels in the player's
// language, the pause, the answers, a reused dialog starting clean; the menu's quit question and
// the lose form's back question.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameFormsWorld.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetText.h"
#include "ui/DialogForm.h"
#include "ui/LoseForm.h"
#include "ui/MenuForm.h"

namespace crash {
namespace {

using test::GameFormsWorld;

// The tests open dialogs through UIExtension, as the game does, and answer them by handler name or
// by key. Opening takes a frame before the form can be found, and an ordinary dialog needs about
// 30 more frames to fade in or out, so the steps between actions are part of each scenario. A
// pausing dialog is the exception and works without them. Quit requests land in a list in the
// fixture instead of ending the process, and the last tests reach the dialog from the menu and the
// lose form.
class DialogFormTest : public ::testing::Test {
 protected:
  DialogFormTest() {
    // The handler captures this fixture and records each request, so a test can check both that a
    // quit was asked for and that none was.
    GameEntry::Base().SetShutdownHandler([this](ShutdownType type) { shutdowns.push_back(type); });
  }
  DialogForm* OpenDialog(const DialogParams& params) {
    if (!UIExtension::OpenDialog(w.UI(), params)) return nullptr;
    // The form is looked up only after a frame has run, since the request to open it does not hand
    // back the form itself.
    w.Step();
    return w.Find<DialogForm>(UIFormId::DialogForm);
  }
  static std::vector<std::string> Labels(const std::vector<WidgetText*>& texts) {
    std::vector<std::string> out;
    for (const WidgetText* text : texts) out.push_back(text->Text());
    return out;
  }
  /// Which mode rows are shown, first row first.
  static std::vector<bool> RowsShown(const DialogForm& dialog) {
    // ActiveSelf reads each row's own switch, so the result does not depend on whether the dialog
    // above it is active.
    std::vector<bool> out;
    for (const SceneObject* row : dialog.m_ModeObjects) out.push_back(row->ActiveSelf());
    return out;
  }
  /// A fade-out is over.
  void AfterFade() { w.Steps(30); }

  GameFormsWorld w{Language::English};
  std::vector<ShutdownType> shutdowns;
};

TEST_F(DialogFormTest, EachModeShowsExactlyItsButtonRowAndALargerModeShowsNone) {
  // Mode 1 shows the first row, 2 the second and 3 the third. Mode 4 has no row of its own and
  // must leave all three hidden instead of keeping the last one shown.
  const std::vector<std::pair<int, std::vector<bool>>> cases = {
      {1, {true, false, false}}, {2, {false, true, false}}, {3, {false, false, true}}, {4, {false, false, false}}};
  for (const auto& [mode, shown] : cases) {
    DialogParams params;
    params.Mode = mode;
    DialogForm* dialog = OpenDialog(params);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_ModeObjects.size(), 3u);
    EXPECT_EQ(RowsShown(*dialog), shown) << "mode " << mode;
    w.UI().CloseUIForm(*dialog);
    w.Step();
  }
}

TEST_F(DialogFormTest, EmptyLabelsTakeTheDefaultsOfThePlayersLanguageOnEveryButtonOfTheirKind) {
  const std::vector<std::tuple<Language, std::string, std::string>> cases = {
      {Language::English, "Cancel", "Other"}, {Language::Korean, "취소", "기타"},
      {Language::ChineseTraditional, "取消", "其他"}};
  for (const auto& [language, cancel, other] : cases) {
    // The language changes before the dialog opens, and the same world serves all three cases, so
    // a reused dialog must look its defaults up again each time.
    w.UseLanguage(language);
    DialogParams params;
    params.Mode = 2;
    params.Title = "T";
    // Only the confirm label is given; cancel and other stay empty so that their defaults show
    // beside a custom text.
    params.ConfirmText = "Go";
    DialogForm* dialog = OpenDialog(params);
    ASSERT_NE(dialog, nullptr);
    // Labels are set in every row, shown or not: three rows have a confirm button, two a cancel
    // and one an other, hence the counts 3, 2 and 1.
    EXPECT_EQ(Labels(dialog->m_ConfirmTexts), std::vector<std::string>(3, "Go"));
    EXPECT_EQ(Labels(dialog->m_CancelTexts), std::vector<std::string>(2, cancel)) << LanguageName(language);
    EXPECT_EQ(Labels(dialog->m_OtherTexts), std::vector<std::string>(1, other));
    EXPECT_EQ(dialog->m_TitleText->Text(), "T");
    w.UI().CloseUIForm(*dialog);
    w.Step();
  }
}

TEST_F(DialogFormTest, EachButtonClosesTheDialogThenCallsItsOwnActionOnceWithTheUserData) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"OnConfirmButtonClick", "confirm data"}, {"OnCancelButtonClick", "cancel data"}, {"OnOtherButtonClick", "other data"}};
  for (const auto& [handler, expected] : cases) {
    std::vector<std::string> calls;
    DialogParams params;
    params.Mode = 3;
    params.UserData = "data";
    // Each action puts its own name before the data it receives, so one string shows both which
    // action ran and that the user data reached it.
    params.OnClickConfirm = [&](const std::string& d) { calls.push_back("confirm " + d); };
    params.OnClickCancel = [&](const std::string& d) { calls.push_back("cancel " + d); };
    params.OnClickOther = [&](const std::string& d) { calls.push_back("other " + d); };
    DialogForm* dialog = OpenDialog(params);
    ASSERT_NE(dialog, nullptr);
    w.Steps(30);  // faded in
    w.Press(*dialog, handler);
    // The second press arrives while the dialog is still closing and must not run the action
    // again; the list below would then hold two entries.
    w.Press(*dialog, handler);  // during the fade-out
    AfterFade();
    EXPECT_FALSE(w.IsOpen(UIFormId::DialogForm)) << handler;
    // Comparing the whole list catches a wrong action, a missing one and a repeated one alike.
    EXPECT_EQ(calls, std::vector<std::string>{expected}) << handler;
  }
}

TEST_F(DialogFormTest, APausingDialogShowsAtOnceStopsTheGameAndClosesAtOnceResumingIt) {
  DialogParams params;
  params.Mode = 2;
  params.PauseGame = true;
  bool cancelled = false;
  params.OnClickCancel = [&](const std::string&) { cancelled = true; };
  DialogForm* dialog = OpenDialog(params);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(GameEntry::Base().IsGamePaused());
  // A fade running on game time would never end during the pause, so full opacity right after
  // opening shows that the fade was skipped.
  EXPECT_EQ(dialog->CanvasGroup()->Alpha, 1.0f) << "shown although game time stands still";
  w.TapKey("Escape");
  EXPECT_TRUE(cancelled) << "Esc answers cancel in mode 2";
  // No frames are stepped after the key, so a dialog still fading out would fail here.
  EXPECT_FALSE(w.IsOpen(UIFormId::DialogForm));
  EXPECT_FALSE(GameEntry::Base().IsGamePaused());
}

TEST_F(DialogFormTest, AReusedDialogStartsClean) {
  int firstCalls = 0;
  DialogParams first;
  first.Mode = 3;
  first.Title = "First";
  first.Message = "M";
  first.PauseGame = true;
  first.UserData = "u1";
  first.ConfirmText = "A";
  first.CancelText = "B";
  first.OtherText = "C";
  // One action is copied into all three slots, so a leftover in any of them would raise the same
  // counter.
  first.OnClickConfirm = first.OnClickCancel = first.OnClickOther = [&](const std::string&) { ++firstCalls; };
  DialogForm* dialog = OpenDialog(first);
  ASSERT_NE(dialog, nullptr);
  w.UI().CloseUIForm(*dialog);
  w.Step();
  // The closed form is still readable here because it is kept for reuse; its fields must already
  // be back at their defaults, with mode 1 among them.
  EXPECT_EQ(dialog->DialogMode(), 1);
  EXPECT_FALSE(dialog->PauseGame());
  EXPECT_EQ(dialog->UserData(), "");
  EXPECT_EQ(dialog->m_TitleText->Text(), "");
  EXPECT_FALSE(GameEntry::Base().IsGamePaused()) << "closing resumes the game it paused";

  DialogParams second;
  // Nothing but the mode is set, so a title, label, message or pause left from the first dialog
  // would show.
  second.Mode = 2;
  DialogForm* again = OpenDialog(second);
  // Without the same instance the checks below would pass trivially on a new dialog and prove
  // nothing about the reset.
  ASSERT_EQ(again, dialog) << "the closed instance is reused";
  EXPECT_EQ(Labels(again->m_ConfirmTexts), std::vector<std::string>(3, "OK"));
  EXPECT_EQ(Labels(again->m_OtherTexts), std::vector<std::string>(1, "Other"));
  EXPECT_EQ(again->m_MessageText->Text(), "");
  EXPECT_FALSE(GameEntry::Base().IsGamePaused());
  w.Steps(30);
  // Return answers confirm. The second dialog has no confirm action, so it must close without
  // calling anything, least of all the first one's.
  w.TapKey("Return");
  AfterFade();
  EXPECT_FALSE(w.IsOpen(UIFormId::DialogForm));
  EXPECT_EQ(firstCalls, 0) << "the first caller's actions are gone";
}

TEST_F(DialogFormTest, WithoutUserDataTheDialogShowsItsLayoutUnchanged) {
  // This opens the form by its id with no parameters, past the DialogParams route the other tests
  // take.
  ASSERT_TRUE(UIExtension::OpenUIForm(w.UI(), UIFormId::DialogForm));
  w.Step();
  DialogForm* dialog = w.Find<DialogForm>(UIFormId::DialogForm);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(RowsShown(*dialog), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Labels(dialog->m_ConfirmTexts), std::vector<std::string>(3, "OK")) << "the localized default labels";
  EXPECT_EQ(Labels(dialog->m_OtherTexts), std::vector<std::string>(1, "Other"));
}

TEST_F(DialogFormTest, TheMenusQuitAsksFirstAndItsConfirmSavesTheSettingsAndQuits) {
  ProcedureMenu menu;
  // The procedure is passed as the form's user data and has to outlive the form, so it is declared
  // first.
  MenuForm* form = w.Open<MenuForm>(UIFormId::MenuForm, &menu);
  ASSERT_NE(form, nullptr);
  w.TapKey("Escape");
  // The key only asks for the dialog; one more frame brings it up.
  w.Step();
  DialogForm* dialog = w.Find<DialogForm>(UIFormId::DialogForm);
  ASSERT_NE(dialog, nullptr) << "Esc on the menu asks";
  EXPECT_EQ(dialog->DialogMode(), 2);
  EXPECT_EQ(dialog->m_TitleText->Text(), "Quit");
  EXPECT_EQ(Labels(dialog->m_CancelTexts)[0], "Cancel");
  w.Steps(30);
  w.Press(*dialog, "OnCancelButtonClick");
  AfterFade();
  EXPECT_TRUE(shutdowns.empty()) << "cancel keeps the game";
  EXPECT_TRUE(w.IsOpen(UIFormId::MenuForm));

  // A value that nothing else writes serves as a marker: finding it in the file after the confirm
  // shows that the settings were saved.
  w.Settings().SetString("Test.Kept", "kept");
  w.Press(*form, "OnQuitButtonClick");
  w.Step();
  // The dialog is looked up again, since the pointer from the first question belongs to a form
  // closed in between.
  dialog = w.Find<DialogForm>(UIFormId::DialogForm);
  ASSERT_NE(dialog, nullptr) << "the quit button asks too";
  w.Steps(30);
  w.Press(*dialog, "OnConfirmButtonClick");
  EXPECT_EQ(shutdowns, std::vector<ShutdownType>{ShutdownType::Quit});
  // The file is read from disk, not through the settings service, which would also return a value
  // that had never been saved.
  std::ifstream file(w.Services.SettingsFile());
  std::ostringstream saved;
  saved << file.rdbuf();
  EXPECT_NE(saved.str().find("kept"), std::string::npos) << "saved before quitting: " << saved.str();
}

TEST_F(DialogFormTest, EscOnTheLoseFormAsksBeforeGoingBackToTheMenu) {
  ProcedureMain procedure;
  LoseForm* lose = w.Open<LoseForm>(UIFormId::LoseForm, &procedure);
  ASSERT_NE(lose, nullptr);
  w.Steps(30);
  w.TapKey("Escape");
  w.Step();
  DialogForm* dialog = w.Find<DialogForm>(UIFormId::DialogForm);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(w.IsOpen(UIFormId::LoseForm)) << "nothing is left before the answer";
  w.Steps(30);
  // The first Esc went to the lose form, this one goes to the dialog on top of it, where it
  // answers cancel. The lose form must not take it as well and ask again.
  w.TapKey("Escape");  // cancel
  AfterFade();
  EXPECT_TRUE(w.IsOpen(UIFormId::LoseForm));
  EXPECT_FALSE(w.IsOpen(UIFormId::DialogForm));

  // After a cancel the question can be asked again; this second round ends with Return, which
  // confirms and closes both forms.
  w.TapKey("Escape");
  w.Step();
  dialog = w.Find<DialogForm>(UIFormId::DialogForm);
  ASSERT_NE(dialog, nullptr);
  w.Steps(30);
  w.TapKey("Return");
  AfterFade();
  EXPECT_FALSE(w.IsOpen(UIFormId::LoseForm)) << "confirm goes back";
  EXPECT_FALSE(w.IsOpen(UIFormId::DialogForm));
}

}  // namespace
}  // namespace crash
