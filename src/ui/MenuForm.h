#pragma once
// The start screen: the survival button (choose a level, then a vehicle), the challenge button
// (choose a vehicle for a random level), the sound switch, and the contact and privacy pages of
// the native layer, and quitting. Enter starts the survival mode; Esc asks whether to quit. Opened by the menu procedure, and by the back
// buttons of the selection forms, with the menu procedure as user data.

#include <string>
#include <vector>

#include "ui/DialogParams.h"
#include "ui/UGuiForm.h"

namespace crash {

class ProcedureMenu;
class WidgetImage;

class MenuForm : public UGuiForm {
 public:
  /// The music the switch turns on again ("Music" table).
  static constexpr int kMenuMusicId = 2;

  /// The sound switch's picture (layout), and its pictures by state (layout; the first while
  /// music plays).
  WidgetImage* soundImg = nullptr;
  std::vector<std::string> soundSprites;

  static void Register();

  /// Survival: the level list.
  void OnCommonButtonClick();
  /// Challenge: the vehicle list, for a random level.
  void OnChallengeButtonClick();
  /// The native customer-contact page.
  void OnSurviveButtonClick();
  void OnPolicyButtonClick();
  /// Opens the character mine sandbox scene.
  void OnCharacterMineButtonClick();
  /// Opens the shooting range sandbox scene.
  void OnShootingRangeButtonClick();
  /// Switches the music off, or on again at full volume.
  void OnChangeSoundImageClick();
  /// Asks in a two-button dialog whether to quit; confirming saves the settings and ends the
  /// application.
  void OnQuitButtonClick();
  /// The sound and language settings.
  void OnSettingsButtonClick();
  /// The credits.
  void OnAboutButtonClick();

  bool IsPlayMusic() const { return m_IsPlayMusic; }

 protected:
  /// Opened with the ProcedureMenu.
  const std::type_info* ContextType() const override;
  void OnOpen(const FormContext& context) override;
  void OnClose(bool isShutdown, const void* userData) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

 private:
  /// Asks the menu procedure for the sandbox scene of that asset name.
  static void OpenSandbox(const char* scene);
  /// Shows the switch picture `index`.
  void ShowSoundSprite();

  static void ConfirmQuit(const std::string& userData);

  ProcedureMenu* m_ProcedureMenu = nullptr;
  /// The quit question; kept here, as the dialog reads it when it opens.
  DialogParams m_QuitDialog;
  int index = 0;
  bool m_IsPlayMusic = true;
};

}  // namespace crash
