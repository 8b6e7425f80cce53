/*
 * Waits for the menu procedure, looks the scene name up once, and has the menu open the scene
 * found.
 */
#include "app/SandboxStart.h"

#include "flow/GameEntry.h"
#include "flow/ProcedureMenu.h"
#include "flow/ProcedureSandbox.h"
#include "platform/engine/Log.h"
#include "platform/framework/ProcedureMachine.h"

namespace crash {

void SandboxStart::EarlyUpdate(float, float) {
  if (m_Done || !GameEntry::IsReady() || !GameEntry::Procedure().IsCurrent<ProcedureMenu>()) return;
  m_Done = true;
  std::string known;
  const int scene = ProcedureSandbox::SceneIdOf(m_Scene, &known);
  // An id of 0 means the name was not found; m_Done is already set, so the warning comes once.
  if (scene == 0) {
    Log::Warning("--sandbox: there is no sandbox scene '" + m_Scene + "' (" + known + "); staying in the menu");
    return;
  }
  Log::Info("--sandbox: " + m_Scene);
  GameEntry::Procedure().GetProcedure<ProcedureMenu>()->OpenSandbox(scene);
}

}  // namespace crash
