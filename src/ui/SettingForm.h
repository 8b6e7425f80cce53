#pragma once
// Sound and language settings: a mute toggle (on: heard) and a volume slider per sound group
// ("Music", "Sound", "UISound"), taking effect at once and stored; and the four languages, of
// which the one chosen takes effect through a restart of the framework from its launch procedure,
// announced by a pulsing hint while it differs from the current language. Submit closes the form
// when the language stays, else stores "Setting.Language" and restarts. Esc closes the form.
// A fourth row picks the drawing quality, low, medium or high (the quality levels Fast, Good and
// Fantastic), applied at once and stored under "Setting.QualityLevel".
// Opened by the menu's settings button. Its controls button opens the controls page (ControlsForm);
// its ghost switch stores "Setting.Ghost" at once.

#include "data/QualityLevelType.h"
#include "platform/framework/Language.h"
#include "ui/UGuiForm.h"

namespace crash {

class WidgetGroup;
class WidgetSlider;
class WidgetToggle;

class SettingForm : public UGuiForm {
 public:
  // Layout.
  WidgetToggle* m_MusicMuteToggle = nullptr;
  WidgetSlider* m_MusicVolumeSlider = nullptr;
  WidgetToggle* m_SoundMuteToggle = nullptr;
  WidgetSlider* m_SoundVolumeSlider = nullptr;
  WidgetToggle* m_UISoundMuteToggle = nullptr;
  WidgetSlider* m_UISoundVolumeSlider = nullptr;
  WidgetGroup* m_LanguageTipsCanvasGroup = nullptr;
  WidgetToggle* m_EnglishToggle = nullptr;
  WidgetToggle* m_ChineseSimplifiedToggle = nullptr;
  WidgetToggle* m_ChineseTraditionalToggle = nullptr;
  WidgetToggle* m_KoreanToggle = nullptr;
  WidgetToggle* m_GhostToggle = nullptr;
  WidgetToggle* m_LowQualityToggle = nullptr;
  WidgetToggle* m_MediumQualityToggle = nullptr;
  WidgetToggle* m_HighQualityToggle = nullptr;

  static void Register();

  Language SelectedLanguage() const { return m_SelectedLanguage; }

  void OnMusicMuteChanged(bool isOn);
  void OnMusicVolumeChanged(float volume);
  void OnSoundMuteChanged(bool isOn);
  void OnSoundVolumeChanged(float volume);
  void OnUISoundMuteChanged(bool isOn);
  void OnUISoundVolumeChanged(float volume);
  void OnEnglishSelected(bool isOn);
  void OnChineseSimplifiedSelected(bool isOn);
  void OnChineseTraditionalSelected(bool isOn);
  void OnKoreanSelected(bool isOn);
  void OnLowQualitySelected(bool isOn);
  void OnMediumQualitySelected(bool isOn);
  void OnHighQualitySelected(bool isOn);
  void OnSubmitButtonClick();
  /// Opens the controls page over this form.
  void OnControlsButtonClick();
  /// The ghost of the best ride shown in rides or not: "Setting.Ghost", stored at once.
  void OnGhostChanged(bool isOn);

 protected:
  void OnOpen(const FormContext& context) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  void ShowGroup(const char* group, WidgetToggle* toggle, WidgetSlider* slider);
  void MuteChanged(const char* group, WidgetSlider* slider, bool isOn);
  void Select(Language language, bool isOn);
  void RefreshLanguageTips();
  void ShowQuality();
  void SelectQuality(QualityLevelType level, bool isOn);

  Language m_SelectedLanguage = Language::Unspecified;
};

}  // namespace crash
