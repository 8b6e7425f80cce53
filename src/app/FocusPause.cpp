/*
 * Quiets the game while it is out of focus: Lost pauses the ride, saves the settings and pauses
 * the sound, while Gained brings back only the sound and leaves a paused ride as it is. m_Away
 * pairs the two, so a repeated call does nothing.
 */
#include "app/FocusPause.h"

#include <string>

#include "flow/GameEntry.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/FrameworkRoot.h"
#include "platform/framework/SettingStore.h"
#include "ui/FormBinding.h"
#include "ui/FormKeys.h"
#include "ui/GameForm.h"

namespace crash {

void FocusPause::Lost(World& world) {
  FrameworkRoot* framework = FrameworkRoot::Current();
  if (!framework || m_Away) return;
  m_Away = true;
  const bool paused = PauseRide(world);
  const bool saved = GameEntry::Setting().Save();
  framework->Audio().SetOutputPaused(true);
  Log::Info(std::string("Focus lost: ") + (paused ? "ride paused, " : "") +
            (saved ? "settings saved" : "settings not saved") + ", sound paused");
}

void FocusPause::Gained() {
  FrameworkRoot* framework = FrameworkRoot::Current();
  if (!framework || !m_Away) return;
  m_Away = false;
  framework->Audio().SetOutputPaused(false);
  Log::Info("Focus back: sound resumed");
}

bool FocusPause::PauseRide(World& world) {
  auto* form = dynamic_cast<GameForm*>(FormBinding::FindOpenForm(FrameworkRoot::Current()->UI(), "GameForm"));
  // A ride covered by another form, or whose time scale isn't 1, is left alone, so one already
  // stopped isn't paused again.
  if (!form || !FormKeys::IsTopmost(*form) || world.GetTime().TimeScale() != 1) return false;
  form->Pause();
  return true;
}

}  // namespace crash
