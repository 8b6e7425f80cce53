// The settings form: what it shows of the sound groups and the language, what its switches and
// sliders change, the restart hint, submit closing or storing the language and restarting, the
// ghost switch and the quality row.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameFormsWorld.h"
#include "data/Constant.h"
#include "data/SoundExtension.h"
#include "platform/engine/QualitySettings.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/LocalizationService.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetSlider.h"
#include "platform/widgets/WidgetToggle.h"
#include "ui/SettingForm.h"

namespace crash {
namespace {

using test::GameFormsWorld;

// Checks the settings form from both ends: what its controls show when it opens, and what a press
// changes in the running services and in the stored settings. A typical test prepares the
// services, opens the form through Open, steps the world, presses a handler by its name and then
// reads widget, service and settings side by side. Shutdown requests end up in a list, so a
// restart can be examined as plain data. The language is set before each test and the quality
// level is put back after it, so a test begins from known values.
class SettingFormTest : public ::testing::Test {
 protected:
  SettingFormTest() {
    GameEntry::Localization().SetCurrentLanguage(Language::English);
    // Recording the requests in order lets a test tell no shutdown (an empty list) from exactly
    // one restart.
    GameEntry::Base().SetShutdownHandler([this](ShutdownType type) { shutdowns.push_back(type); });
  }
  SettingForm* Open() { return w.Open<SettingForm>(UIFormId::SettingForm); }
  // Visibility is read from the object's active flag and not from its opacity, because the pulse
  // takes a visible hint down to nearly transparent.
  bool TipsShown(const SettingForm& form) { return form.m_LanguageTipsCanvasGroup->Object().ActiveSelf(); }

  // The level is static state that outlives the fixture; without this reset the quality test would
  // leave its last choice, level 3, to whichever test runs next.
  ~SettingFormTest() override { QualitySettings::SetLevel(QualitySettings::kHighest); }

  GameFormsWorld w;
  std::vector<ShutdownType> shutdowns;
};

TEST_F(SettingFormTest, OpeningShowsEachGroupsSwitchAndVolumeAndTheCurrentLanguage) {
  SoundService& sound = GameEntry::Sound();
  // Both changes come before Open, since the test is about what the form picks up from the sound
  // service while opening.
  SoundExtension::SetVolume(sound, "Music", 0.3f);
  SoundExtension::Mute(sound, "Sound", true, true);
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The switch is the inverse of the mute flag: Music is not muted, so it is on; Sound is muted,
  // so it is off.
  EXPECT_TRUE(form->m_MusicMuteToggle->IsOn());
  EXPECT_FLOAT_EQ(form->m_MusicVolumeSlider->Value(), 0.3f);
  EXPECT_FALSE(form->m_SoundMuteToggle->IsOn()) << "a muted group's switch is off";
  EXPECT_FALSE(form->m_SoundVolumeSlider->Object().ActiveSelf()) << "and its slider hidden";
  // The group left alone is the counter-check: only muting hides a slider.
  EXPECT_TRUE(form->m_UISoundVolumeSlider->Object().ActiveSelf());
  EXPECT_TRUE(form->m_EnglishToggle->IsOn());
  EXPECT_FALSE(form->m_KoreanToggle->IsOn());
  EXPECT_EQ(form->SelectedLanguage(), Language::English);
  EXPECT_FALSE(TipsShown(*form));
}

TEST_F(SettingFormTest, SwitchesAndSlidersChangeTheSoundAtOnceAndStoreIt) {
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  // Thirty steps outlast the fade-in, so the press meets a fully shown form.
  w.Steps(30);
  w.Press(*form, "OnMusicMuteChanged");
  EXPECT_TRUE(SoundExtension::IsMuted(GameEntry::Sound(), "Music"));
  EXPECT_FALSE(form->m_MusicVolumeSlider->Object().ActiveSelf());
  // The fallback is false, so true can only come from a stored value.
  EXPECT_TRUE(w.Settings().GetBool("Setting.MusicMuted", false));
  w.Press(*form, "OnSoundVolumeChanged");  // the middle of the slider
  // The tolerance allows for the press landing slightly beside the exact middle; the fallback of 0
  // in the next check lies far outside it, so a missing key fails too.
  EXPECT_NEAR(SoundExtension::GetVolume(GameEntry::Sound(), "Sound"), 0.5f, 0.02f);
  EXPECT_NEAR(w.Settings().GetFloat("Setting.SoundVolume", 0), 0.5f, 0.02f);
}

TEST_F(SettingFormTest, AnotherLanguageShowsThePulsingHintAndTheCurrentOneAgainHidesItAndSubmitOnlyCloses) {
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  w.Steps(30);
  w.Press(*form, "OnKoreanSelected");
  EXPECT_EQ(form->SelectedLanguage(), Language::Korean);
  EXPECT_FALSE(form->m_EnglishToggle->IsOn()) << "one language at a time";
  ASSERT_TRUE(TipsShown(*form));
  // The opacity is sampled after every step, because a single reading could fall on any point of
  // the pulse; 60 samples have to contain both a value below 0.1 and one above 0.9.
  std::vector<float> alphas;
  for (int i = 0; i < 60; ++i) {
    w.Step();
    alphas.push_back(form->m_LanguageTipsCanvasGroup->Alpha);
  }
  EXPECT_LT(*std::min_element(alphas.begin(), alphas.end()), 0.1f) << "the hint pulses";
  EXPECT_GT(*std::max_element(alphas.begin(), alphas.end()), 0.9f);
  w.Press(*form, "OnEnglishSelected");
  EXPECT_FALSE(TipsShown(*form)) << "the current language again hides the hint";
  // The selection equals the running language again, so submit has nothing to store and takes the
  // closing path.
  w.Press(*form, "OnSubmitButtonClick");
  w.Steps(30);
  EXPECT_FALSE(w.IsOpen(UIFormId::SettingForm));
  EXPECT_TRUE(shutdowns.empty());
  // Checks that trying out Korean on the way left no trace: choosing a language is not yet storing
  // it, unlike the sound controls, which store at once.
  EXPECT_FALSE(w.Settings().Has(Constant::Setting::Language));
}

TEST_F(SettingFormTest, SubmittingAnotherLanguageStoresItAndRestarts) {
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  w.Steps(30);
  w.Press(*form, "OnChineseTraditionalSelected");
  w.Press(*form, "OnSubmitButtonClick");
  // The language is stored under its name as text, not as a number.
  EXPECT_EQ(w.Settings().GetString(Constant::Setting::Language), "ChineseTraditional");
  EXPECT_FALSE(w.Settings().HasUnsavedChanges()) << "saved before the restart";
  // Comparing the whole list also fails on a second request or on another shutdown type.
  EXPECT_EQ(shutdowns, std::vector<ShutdownType>{ShutdownType::Restart});
}

TEST_F(SettingFormTest, TheGhostSwitchIsOnUntilSwitchedOffAndStoresItsStateAtOnce) {
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->m_GhostToggle->IsOn()) << "nothing stored: the ghost shows";
  w.Steps(30);
  w.Press(*form, "OnGhostChanged");
  // The fallback is true here, so false proves that the switched-off state was really written.
  EXPECT_FALSE(w.Settings().GetBool(Constant::Setting::Ghost, true));
  EXPECT_FALSE(w.Settings().HasUnsavedChanges());
  form->Close();
  // Close() fades out first; the steps let it finish, so that the next Open is a real opening and
  // not a call on a form still closing.
  w.Steps(30);
  form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->m_GhostToggle->IsOn()) << "the stored state shows at the next open";
}

TEST_F(SettingFormTest, TheQualityRowShowsTheTierOfTheLevelAndAChoiceAppliesAndStoresItsLevel) {
  QualitySettings::SetLevel(4);  // Beautiful: a high level the row does not write itself
  SettingForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->m_HighQualityToggle->IsOn());
  EXPECT_FALSE(form->m_MediumQualityToggle->IsOn());
  EXPECT_FALSE(w.Settings().Has("Setting.QualityLevel")) << "opening stores nothing";
  w.Steps(30);
  // The row writes one level per tier: Low gives 1 and Medium gives 3. The fallback of -1 is
  // neither, so an unwritten key cannot pass.
  w.Press(*form, "OnLowQualitySelected");
  EXPECT_EQ(QualitySettings::Level(), 1);
  EXPECT_EQ(w.Settings().GetInt("Setting.QualityLevel", -1), 1);
  EXPECT_FALSE(form->m_HighQualityToggle->IsOn()) << "one choice at a time";
  w.Press(*form, "OnMediumQualitySelected");
  EXPECT_EQ(QualitySettings::Level(), 3);
  EXPECT_EQ(w.Settings().GetInt("Setting.QualityLevel", -1), 3);
}

}  // namespace
}  // namespace crash
