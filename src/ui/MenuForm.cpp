/*
 * Drives the start screen: button calls from the layout and the Enter and Esc keys end in the same
 * handlers. OnOpen keeps the menu procedure from the context, and the two play buttons hand it to
 * the selection form they open before closing this one. Settings, credits and the quit question
 * open without closing this form. The sound switch keeps two values in step, m_IsPlayMusic for the
 * state and index for the picture, and OnOpen rebuilds both from the volume of the music group.
 */
#include "ui/MenuForm.h"

#include "data/PlayerData.h"
#include "data/SoundExtension.h"
#include "flow/EventChallengeGame.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureMenu.h"
#include "flow/ProcedureSandbox.h"
#include "platform/framework/ProcedureMachine.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/SettingStore.h"
#include "platform/widgets/WidgetImage.h"
#include "ui/FormAds.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/FormSounds.h"
#include "ui/UIExtension.h"
#include "ui/UIFormId.h"

namespace crash {
namespace {
// Read in OnOpen and written by the sound switch; both need the same group, or the switch would
// open in a state other than the one it last set.
constexpr const char* kMusicGroup = "Music";
}  // namespace

// The strings are the names a form layout refers to, so a rename has to be made in the layout as
// well.
void MenuForm::Register() {
  FormBinding::Register<MenuForm>("MenuForm")
      .Widget("soundImg", &MenuForm::soundImg)
      .Value("soundSprites", &MenuForm::soundSprites)
      .Handler("OnCommonButtonClick", &MenuForm::OnCommonButtonClick)
      .Handler("OnChallengeButtonClick", &MenuForm::OnChallengeButtonClick)
      .Handler("OnSurviveButtonClick", &MenuForm::OnSurviveButtonClick)
      .Handler("OnPolicyButtonClick", &MenuForm::OnPolicyButtonClick)
      .Handler("OnCharacterMineButtonClick", &MenuForm::OnCharacterMineButtonClick)
      .Handler("OnShootingRangeButtonClick", &MenuForm::OnShootingRangeButtonClick)
      .Handler("OnChangeSoundImageClick", &MenuForm::OnChangeSoundImageClick)
      .Handler("OnQuitButtonClick", &MenuForm::OnQuitButtonClick)
      .Handler("OnSettingsButtonClick", &MenuForm::OnSettingsButtonClick)
      .Handler("OnAboutButtonClick", &MenuForm::OnAboutButtonClick);
}

const std::type_info* MenuForm::ContextType() const { return &typeid(ProcedureMenu); }

void MenuForm::OnOpen(const FormContext& context) {
  UGuiForm::OnOpen(context);
  FormAds::ShowInterstitialAd();
  m_ProcedureMenu = context.Get<ProcedureMenu>();
  // The switch shows what is heard: music switched off in an earlier launch stays off.
  m_IsPlayMusic = SoundExtension::GetVolume(GameEntry::Sound(), kMusicGroup) > 0;
  // Music on gives picture 0, music off picture 1. With fewer than two pictures index stays 0, so
  // it can't point past a list of one.
  index = m_IsPlayMusic || soundSprites.size() < 2 ? 0 : 1;
  ShowSoundSprite();
}

void MenuForm::OnClose(bool isShutdown, const void* userData) {
  // The procedure is borrowed, not owned; the next OnOpen sets the pointer again.
  m_ProcedureMenu = nullptr;
  UGuiForm::OnClose(isShutdown, userData);
}

void MenuForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // With both keys pressed in one frame Enter wins, so a frame starts at most one of the two
  // actions.
  if (FormKeys::ConfirmPressed(*this)) OnCommonButtonClick();
  else if (FormKeys::BackPressed(*this)) OnQuitButtonClick();
}

void MenuForm::OnCommonButtonClick() {
  // The procedure is passed on before Close, because OnClose clears the pointer.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectLevelForm, m_ProcedureMenu);
  FormSounds::Play(FormSounds::kButtonClick);
  PlayerData::Instance().SetCurrnetMode("Surival");
  // A challenge chosen and backed out of earlier must not make this start a random level.
  if (m_ProcedureMenu) m_ProcedureMenu->IsChallengeGame = false;
  FormAds::ShowInterstitialAd();
  Close(true);
}

void MenuForm::OnChallengeButtonClick() {
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectVehicleForm, m_ProcedureMenu);
  // The event goes out while this form is still open and before the mode is stored, so a handler
  // that runs within this call still reads the earlier mode.
  GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventChallengeGame>());
  PlayerData::Instance().SetCurrnetMode("Challenge");
  FormSounds::Play(FormSounds::kButtonClick);
  FormAds::ShowInterstitialAd();
  Close(true);
}

void MenuForm::OnSurviveButtonClick() { FormAds::ContactCustomerService(); }

void MenuForm::OnPolicyButtonClick() { FormAds::PrivacyPolicy(); }

void MenuForm::OnCharacterMineButtonClick() { OpenSandbox("CharacterMine"); }

void MenuForm::OnShootingRangeButtonClick() { OpenSandbox("ShootingRange"); }

// Goes by the procedure that is current in the machine and not by m_ProcedureMenu: a click that
// arrives while another procedure runs does nothing. The form is not closed here.
void MenuForm::OpenSandbox(const char* scene) {
  ProcedureMachine& procedures = GameEntry::Procedure();
  if (!procedures.IsCurrent<ProcedureMenu>()) return;
  procedures.GetProcedure<ProcedureMenu>()->OpenSandbox(ProcedureSandbox::SceneIdOf(scene));
}

void MenuForm::OnChangeSoundImageClick() {
  // With two pictures index goes 0, (0 + 1) % 2 = 1, then (1 + 1) % 2 = 0. An empty list is left
  // out, as the remainder by 0 is undefined.
  if (!soundSprites.empty()) index = (index + 1) % static_cast<int>(soundSprites.size());
  ShowSoundSprite();
  SoundService& sound = GameEntry::Sound();
  // m_IsPlayMusic still holds the state before the click and is flipped last. Switching off also
  // sets the group's volume to 0, which is what OnOpen later reads as "off"; switching on sets it
  // to 1, whatever it was before.
  if (m_IsPlayMusic) {
    SoundExtension::StopMusic(sound);
    SoundExtension::SetVolume(sound, kMusicGroup, 0);
  } else {
    SoundExtension::PlayMusic(sound, kMenuMusicId, nullptr);
    SoundExtension::SetVolume(sound, kMusicGroup, 1);
  }
  m_IsPlayMusic = !m_IsPlayMusic;
}

void MenuForm::OnQuitButtonClick() {
  const LocalizationService& text = GameEntry::Localization();
  // Starts from a fresh value, so nothing set for an earlier question is carried into this one.
  m_QuitDialog = DialogParams{};
  m_QuitDialog.Mode = 2;
  m_QuitDialog.Title = text.GetString("Menu.QuitTitle");
  m_QuitDialog.Message = text.GetString("Menu.QuitMessage");
  m_QuitDialog.ConfirmText = text.GetString("Menu.QuitConfirm");
  // A static function, so the callback holds no pointer to this form.
  m_QuitDialog.OnClickConfirm = &MenuForm::ConfirmQuit;
  UIExtension::OpenDialog(GameEntry::UI(), m_QuitDialog);
  FormSounds::Play(FormSounds::kButtonClick);
}

void MenuForm::OnSettingsButtonClick() {
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SettingForm);
  FormSounds::Play(FormSounds::kButtonClick);
}

void MenuForm::OnAboutButtonClick() {
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AboutForm);
  FormSounds::Play(FormSounds::kButtonClick);
}

void MenuForm::ConfirmQuit(const std::string& /*userData*/) {
  // The platform may end the process without returning here: nothing may wait for the shutdown.
  GameEntry::Setting().Save();
  FormAds::Quit();
}

void MenuForm::ShowSoundSprite() {
  // A missing widget or an index past the list leaves the picture as it is. Only the upper bound
  // is checked, since index is never set below 0.
  if (soundImg && index < static_cast<int>(soundSprites.size())) soundImg->SetSpriteName(soundSprites[index]);
}

}  // namespace crash
