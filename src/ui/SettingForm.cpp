/*
 * Shows the stored sound, language, ghost and quality settings in widgets and writes the player's
 * changes back. OnOpen copies the current state into the widgets, mostly without notification so
 * that showing a value does not store it again. Sound, ghost and quality changes go straight from
 * their handler to the service or setting store. A language choice only waits in
 * m_SelectedLanguage until OnSubmitButtonClick compares it with the current language and either
 * closes the form or asks for a restart.
 */
#include "ui/SettingForm.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "data/Constant.h"
#include "data/SoundExtension.h"
#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/World.h"
#include "platform/framework/BaseService.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/SettingStore.h"
#include "platform/render/RenderQuality.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetSlider.h"
#include "platform/widgets/WidgetToggle.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace crash {
namespace {
// These names select the sound group both when OnOpen reads the state and when a handler changes
// it, so the two sides must use the same constant; otherwise a slider would show one group and
// change another.
constexpr const char* kMusic = "Music";
constexpr const char* kSound = "Sound";
constexpr const char* kUISound = "UISound";
}  // namespace

// The bindings are matched by text, which the compiler cannot check against the layout. The
// handler names are the message names that UGuiForm::AnswerHandlers subscribes to, so a renamed
// handler must be renamed on both sides.
void SettingForm::Register() {
  FormBinding::Register<SettingForm>("SettingForm")
      .Widget("m_MusicMuteToggle", &SettingForm::m_MusicMuteToggle)
      .Widget("m_MusicVolumeSlider", &SettingForm::m_MusicVolumeSlider)
      .Widget("m_SoundMuteToggle", &SettingForm::m_SoundMuteToggle)
      .Widget("m_SoundVolumeSlider", &SettingForm::m_SoundVolumeSlider)
      .Widget("m_UISoundMuteToggle", &SettingForm::m_UISoundMuteToggle)
      .Widget("m_UISoundVolumeSlider", &SettingForm::m_UISoundVolumeSlider)
      .Widget("m_LanguageTipsCanvasGroup", &SettingForm::m_LanguageTipsCanvasGroup)
      .Widget("m_EnglishToggle", &SettingForm::m_EnglishToggle)
      .Widget("m_ChineseSimplifiedToggle", &SettingForm::m_ChineseSimplifiedToggle)
      .Widget("m_ChineseTraditionalToggle", &SettingForm::m_ChineseTraditionalToggle)
      .Widget("m_KoreanToggle", &SettingForm::m_KoreanToggle)
      .Widget("m_GhostToggle", &SettingForm::m_GhostToggle)
      .Widget("m_LowQualityToggle", &SettingForm::m_LowQualityToggle)
      .Widget("m_MediumQualityToggle", &SettingForm::m_MediumQualityToggle)
      .Widget("m_HighQualityToggle", &SettingForm::m_HighQualityToggle)
      .Handler("OnMusicMuteChanged", &SettingForm::OnMusicMuteChanged)
      .Handler("OnMusicVolumeChanged", &SettingForm::OnMusicVolumeChanged)
      .Handler("OnSoundMuteChanged", &SettingForm::OnSoundMuteChanged)
      .Handler("OnSoundVolumeChanged", &SettingForm::OnSoundVolumeChanged)
      .Handler("OnUISoundMuteChanged", &SettingForm::OnUISoundMuteChanged)
      .Handler("OnUISoundVolumeChanged", &SettingForm::OnUISoundVolumeChanged)
      .Handler("OnEnglishSelected", &SettingForm::OnEnglishSelected)
      .Handler("OnChineseSimplifiedSelected", &SettingForm::OnChineseSimplifiedSelected)
      .Handler("OnChineseTraditionalSelected", &SettingForm::OnChineseTraditionalSelected)
      .Handler("OnKoreanSelected", &SettingForm::OnKoreanSelected)
      .Handler("OnSubmitButtonClick", &SettingForm::OnSubmitButtonClick)
      .Handler("OnControlsButtonClick", &SettingForm::OnControlsButtonClick)
      .Handler("OnGhostChanged", &SettingForm::OnGhostChanged)
      .Handler("OnLowQualitySelected", &SettingForm::OnLowQualitySelected)
      .Handler("OnMediumQualitySelected", &SettingForm::OnMediumQualitySelected)
      .Handler("OnHighQualitySelected", &SettingForm::OnHighQualitySelected);
}

void SettingForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  ShowGroup(kMusic, m_MusicMuteToggle, m_MusicVolumeSlider);
  ShowGroup(kSound, m_SoundMuteToggle, m_SoundVolumeSlider);
  ShowGroup(kUISound, m_UISoundMuteToggle, m_UISoundVolumeSlider);
  // Starting from the current language drops a choice left unsubmitted at an earlier visit. It has
  // to be set before RefreshLanguageTips, which compares the two.
  m_SelectedLanguage = GameEntry::Localization().CurrentLanguage();
  WidgetToggle* current = nullptr;
  switch (m_SelectedLanguage) {
    case Language::English: current = m_EnglishToggle; break;
    case Language::ChineseSimplified: current = m_ChineseSimplifiedToggle; break;
    case Language::ChineseTraditional: current = m_ChineseTraditionalToggle; break;
    case Language::Korean: current = m_KoreanToggle; break;
    // A language without a toggle lights none here, and Submit then simply closes the form unless
    // the player picks one.
    default: break;
  }
  // This is the one toggle set with notification. If its handler runs, Select receives the
  // language already held in m_SelectedLanguage, so the choice does not change.
  if (current) current->SetIsOn(true);
  RefreshLanguageTips();
  // The default applies while no ghost setting is stored. Setting the toggle without notification
  // keeps OnGhostChanged from saving that default merely because the form was opened.
  if (m_GhostToggle)
    m_GhostToggle->SetIsOnWithoutNotify(GameEntry::Setting().GetBool(Constant::Setting::Ghost, Constant::Setting::GhostByDefault));
  ShowQuality();
}

void SettingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // The hint pulses only while RefreshLanguageTips has it active, that is, while a restart would
  // be needed.
  if (m_LanguageTipsCanvasGroup && m_LanguageTipsCanvasGroup->Object().ActiveSelf()) {
    const double t = GetWorld().GetTime().GameTime();
    // The sine is scaled into the opacity range 0 to 1 and repeats every 2 seconds: t = 0 gives
    // 0.5, t = 0.5 gives 1 and t = 1.5 gives 0. The sum is done in double and narrowed last, so a
    // long running time keeps its fraction.
    m_LanguageTipsCanvasGroup->Alpha = static_cast<float>(0.5 + 0.5 * std::sin(std::numbers::pi * t));
  }
  // Leaving this way fades the form out and does not store a pending language; the other settings
  // were already applied by their handlers.
  if (FormKeys::BackPressed(*this)) Close();
}

void SettingForm::ShowGroup(const char* group, WidgetToggle* toggle, WidgetSlider* slider) {
  SoundService& sound = GameEntry::Sound();
  // The toggle means "heard", the opposite of the muted flag in the sound service, so the value is
  // inverted here and again in MuteChanged.
  const bool heard = !SoundExtension::IsMuted(sound, group);
  // Set before the toggle, whose change shows or hides the slider.
  if (slider) slider->SetValueWithoutNotify(SoundExtension::GetVolume(sound, group));
  if (toggle) toggle->SetIsOnWithoutNotify(heard);
  // Set directly because the toggle was changed without notification, so MuteChanged does not run
  // to show or hide the slider.
  if (slider) slider->Object().SetActive(heard);
}

// Shared by the three mute toggles. An isOn of true unmutes the group and shows its slider; false
// mutes it and hides the slider, whose own value is left untouched.
void SettingForm::MuteChanged(const char* group, WidgetSlider* slider, bool isOn) {
  SoundExtension::Mute(GameEntry::Sound(), group, !isOn, true);
  if (slider) slider->Object().SetActive(isOn);
}

void SettingForm::OnMusicMuteChanged(bool isOn) { MuteChanged(kMusic, m_MusicVolumeSlider, isOn); }
void SettingForm::OnSoundMuteChanged(bool isOn) { MuteChanged(kSound, m_SoundVolumeSlider, isOn); }
void SettingForm::OnUISoundMuteChanged(bool isOn) { MuteChanged(kUISound, m_UISoundVolumeSlider, isOn); }

void SettingForm::OnMusicVolumeChanged(float volume) { SoundExtension::SetVolume(GameEntry::Sound(), kMusic, volume); }
void SettingForm::OnSoundVolumeChanged(float volume) { SoundExtension::SetVolume(GameEntry::Sound(), kSound, volume); }
void SettingForm::OnUISoundVolumeChanged(float volume) {
  SoundExtension::SetVolume(GameEntry::Sound(), kUISound, volume);
}

void SettingForm::OnEnglishSelected(bool isOn) { Select(Language::English, isOn); }
void SettingForm::OnChineseSimplifiedSelected(bool isOn) { Select(Language::ChineseSimplified, isOn); }
void SettingForm::OnChineseTraditionalSelected(bool isOn) { Select(Language::ChineseTraditional, isOn); }
void SettingForm::OnKoreanSelected(bool isOn) { Select(Language::Korean, isOn); }

// Switching from English to Korean can bring both an "off" for English and an "on" for Korean.
// Ignoring the "off" makes the result independent of the order in which they arrive.
void SettingForm::Select(Language language, bool isOn) {
  if (!isOn) return;
  m_SelectedLanguage = language;
  RefreshLanguageTips();
}

// Picking another language and then the current one again hides the hint, since only the
// difference counts, not whether a toggle was touched.
void SettingForm::RefreshLanguageTips() {
  if (m_LanguageTipsCanvasGroup)
    m_LanguageTipsCanvasGroup->Object().SetActive(m_SelectedLanguage != GameEntry::Localization().CurrentLanguage());
}

void SettingForm::ShowQuality() {
  // The row has three choices for six levels: a stored level shows as the choice of its tier,
  // and is only rewritten when the player picks another.
  const int level = QualitySettings::Level();
  // Each toggle stands for one representative level, the same one its handler passes to
  // SelectQuality; keep the two lists in step.
  const std::pair<WidgetToggle*, QualityLevelType> choices[] = {
      {m_LowQualityToggle, QualityLevelType::Fast},
      {m_MediumQualityToggle, QualityLevelType::Good},
      {m_HighQualityToggle, QualityLevelType::Fantastic}};
  // Both sides go through TierOf, so a stored level other than Fast, Good or Fantastic still
  // lights the toggle of its tier. A set with notification could reach SelectQuality and replace
  // that level with the representative one.
  for (const auto& [toggle, choice] : choices)
    if (toggle) toggle->SetIsOnWithoutNotify(RenderQuality::TierOf(level) == RenderQuality::TierOf(static_cast<int>(choice)));
}

void SettingForm::OnLowQualitySelected(bool isOn) { SelectQuality(QualityLevelType::Fast, isOn); }
void SettingForm::OnMediumQualitySelected(bool isOn) { SelectQuality(QualityLevelType::Good, isOn); }
void SettingForm::OnHighQualitySelected(bool isOn) { SelectQuality(QualityLevelType::Fantastic, isOn); }

void SettingForm::SelectQuality(QualityLevelType level, bool isOn) {
  // The toggle being switched off reports too; only the one switched on may set the level.
  if (!isOn) return;
  QualitySettings::SetLevel(static_cast<int>(level));
  SettingStore& settings = GameEntry::Setting();
  settings.SetInt(Constant::Setting::QualityLevel, static_cast<int>(level));
  settings.Save();
  Log::Info("Settings: quality level " + std::to_string(static_cast<int>(level)));
}

void SettingForm::OnSubmitButtonClick() {
  // The usual case: nothing to restart for, so the form fades out and closes.
  if (m_SelectedLanguage == GameEntry::Localization().CurrentLanguage()) return Close();
  SettingStore& settings = GameEntry::Setting();
  settings.SetString(Constant::Setting::Language, std::string(LanguageName(m_SelectedLanguage)));
  // Saved before the restart is requested, so the new language is already stored when the
  // framework launches again.
  settings.Save();
  // The music is stopped before the restart request; this path does not call Close.
  SoundExtension::StopMusic(GameEntry::Sound());
  GameEntry::Base().RequestShutdown(ShutdownType::Restart);
}

void SettingForm::OnGhostChanged(bool isOn) {
  SettingStore& settings = GameEntry::Setting();
  settings.SetBool(Constant::Setting::Ghost, isOn);
  settings.Save();
}

// This form is not closed, and the controls page gets no context.
void SettingForm::OnControlsButtonClick() {
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ControlsForm);
  FormSounds::Play(FormSounds::kButtonClick);
}

}  // namespace crash
