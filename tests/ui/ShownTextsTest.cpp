// Every form as the player meets it, in a language without Chinese letters: nothing it shows is
// left in Chinese (a text the code or a layout wrote by hand) and no key it asks for is missing
// from the dictionary.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameFormsWorld.h"
#include "ShownText.h"
#include "data/Constant.h"
#include "flow/ProcedureChangeScene.h"
#include "flow/ProcedureMain.h"
#include "flow/ProcedureMenu.h"
#include "platform/widgets/WidgetText.h"
#include "ui/DialogParams.h"

namespace crash {
namespace {

using test::GameFormsWorld;

/// Opens every form of the game the way its callers do, one over the other, and looks at the
/// screen after each (a form covered by the next may be hidden).
void OpenEveryForm(GameFormsWorld& w, ProcedureMenu& menu, ProcedureMain& main, ProcedureChangeScene& change,
                   DialogParams& dialog, const std::function<void()>& look) {
  w.Nodes().Set(Constant::DataNode::CurrentVehicle, std::string("Bike"));
  const std::vector<std::pair<UIFormId, FormContext>> forms = {
      {UIFormId::MenuForm, &menu},     {UIFormId::SelectLevelForm, &menu}, {UIFormId::SelectVehicleForm, &menu},
      {UIFormId::GameForm, &main},     {UIFormId::PauseForm, &main},       {UIFormId::WinForm, &main},
      {UIFormId::LoseForm, &main},     {UIFormId::AdFailForm, nullptr},    {UIFormId::SettingForm, nullptr},
      {UIFormId::AboutForm, nullptr},  {UIFormId::SelectForm, nullptr},    {UIFormId::LoadForm, &change}};
  for (const auto& [id, context] : forms) {
    ASSERT_TRUE(UIExtension::OpenUIForm(w.UI(), id, context)) << static_cast<int>(id);
    w.Steps(2);
    look();
  }
  dialog.Mode = 3;
  dialog.Title = GameEntry::Localization().GetString("Menu.QuitTitle");
  ASSERT_TRUE(UIExtension::OpenDialog(w.UI(), dialog));
  w.Steps(2);
  look();
}

TEST(ShownTextsTest, NoFormShowsChineseOrAMissingKeyInKoreanOrEnglish) {
  for (const Language language : {Language::Korean, Language::English}) {
    GameFormsWorld w(language);
    LogCapture log;
    ProcedureMenu menu;
    ProcedureMain main;
    ProcedureChangeScene change;
    DialogParams dialog;
    std::set<std::string> shown;
    OpenEveryForm(w, menu, main, change, dialog, [&] {
      for (const WidgetText* text : w.World().FindObjectsOfType<WidgetText>()) {
        const std::string& value = text->Text();
        if (value.empty() || test::kOwnLanguageNames.count(value) || !shown.insert(value).second) continue;
        const bool foreign = test::HasHan(value) || (language == Language::English && test::HasHangul(value));
        EXPECT_FALSE(foreign) << LanguageName(language) << ": " << text->Object().Path() << " shows \"" << value << "\"";
        EXPECT_EQ(value.find('{'), std::string::npos) << text->Object().Path() << " shows an unfilled slot: " << value;
      }
    });
    EXPECT_GT(shown.size(), 80u) << "every form was open";
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "string for the key")) << LanguageName(language);
  }
}

}  // namespace
}  // namespace crash
