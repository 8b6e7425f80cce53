// Layout texts in the player's language: the menu's captions come from the dictionary of the
// current language, a key the dictionary lacks shows the key, and a control's slot shows the key
// the control is on now.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "GameFormsWorld.h"
#include "flow/ControlBindings.h"
#include "flow/ProcedureMenu.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetText.h"
#include "ui/LocalizedText.h"
#include "ui/MenuForm.h"

namespace crash {
namespace {

std::string TextOf(const UGuiForm& form, std::string_view path) {
  return form.Object().FindChild(path)->GetComponent<WidgetText>()->Text();
}

TEST(LocalizedTextTest, TheMenusCaptionsComeFromTheCurrentLanguagesDictionary) {
  const std::vector<std::tuple<Language, std::string, std::string>> cases = {
      {Language::English, "Survival", "Settings"},
      {Language::ChineseSimplified, "生存模式", "设置"},
      {Language::ChineseTraditional, "生存模式", "設定"},
      {Language::Korean, "서바이벌", "설정"}};
  for (const auto& [language, survival, settings] : cases) {
    test::GameFormsWorld w(language);
    ProcedureMenu menu;
    MenuForm* form = w.Open<MenuForm>(UIFormId::MenuForm, &menu);
    ASSERT_NE(form, nullptr);
    w.Step();
    EXPECT_EQ(TextOf(*form, "SurvivalButton/Caption"), survival) << LanguageName(language);
    EXPECT_EQ(TextOf(*form, "SettingsButton/Caption"), settings) << LanguageName(language);
  }
}

TEST(LocalizedTextTest, AKeyTheDictionaryLacksShowsTheKey) {
  test::GameFormsWorld w;
  SceneObject& object = w.World().CreateObject("Label");
  auto* text = object.AddComponent<WidgetText>();
  text->SetText("layout text");
  object.AddComponent<LocalizedText>()->Key = "No.SuchKey";
  w.Step();
  EXPECT_EQ(text->Text(), "No.SuchKey");
}

TEST(LocalizedTextTest, AControlsSlotShowsTheKeyItIsOnNowInThePlayersLanguage) {
  test::GameFormsWorld w(Language::ChineseSimplified);
  SceneObject& object = w.World().CreateObject("Hint");
  auto* text = object.AddComponent<WidgetText>();
  object.AddComponent<LocalizedText>()->Key = "Game.BikeKeys";
  w.Step();
  EXPECT_EQ(text->Text().rfind("W 踩踏 · S 刹车 · A/D 转向 · 空格 兔跳", 0), 0u) << text->Text();

  ControlBindings moved;
  ASSERT_EQ(moved.Bind("Forward", "Z"), ControlBindings::BindResult::Bound);
  ASSERT_EQ(moved.Bind("Jump", "Left Ctrl"), ControlBindings::BindResult::Bound);
  w.World().GetInput().SetKeyMap(moved.KeyMap());
  object.SetActive(false);
  object.SetActive(true);  // a form shown again after the controls page
  EXPECT_EQ(text->Text().rfind("Z 踩踏 · S 刹车 · A/D 转向 · Left Ctrl 兔跳", 0), 0u) << text->Text();
}

}  // namespace
}  // namespace crash
