/*
 * Ends a round of the mine scene: Lose and Win each show their own result object, if one is set,
 * and start the same delayed reload. Nothing records that a result was given, so a win during the
 * wait after a loss shows its object too. The reload and MainMenu both go through the running
 * ProcedureSandbox, and without one the scene stays.
 */
#include "ragdoll/MineLevelManager.h"

#include "flow/ProcedureSandbox.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {
namespace {

// Lose and Win write 3 s into their log text by hand, so a new value here has to be repeated
// there.
constexpr float kRestartSeconds = 3;

}  // namespace

void MineLevelManager::Lose() {
  Log::Info("Character mine: the character was blown up; the scene restarts in 3 s");
  if (deadObj) deadObj->SetActive(true);
  StartRoutine(RestartAfterResult());
}

void MineLevelManager::Win() {
  Log::Info("Character mine: the character got through; the scene restarts in 3 s");
  if (winObj) winObj->SetActive(true);
  StartRoutine(RestartAfterResult());
}

void MineLevelManager::MainMenu() {
  if (ProcedureSandbox* sandbox = ProcedureSandbox::Running()) sandbox->MainMenu();
}

Routine MineLevelManager::RestartAfterResult() {
  co_await WaitSeconds{kRestartSeconds};
  Log::Info("Character mine: reloading the scene");
  if (ProcedureSandbox* sandbox = ProcedureSandbox::Running()) sandbox->Reload();
}

MineLevelManager* MineLevelManager::Find(const Component& who) {
  SceneObject* holder = who.GetWorld().FindWithTag("LevelManager");
  MineLevelManager* manager = holder ? holder->GetComponent<MineLevelManager>() : nullptr;
  if (!manager)
    Log::Warning("\"" + who.Object().Path() + "\": no object tagged \"LevelManager\" with a MineLevelManager in the scene");
  return manager;
}

}  // namespace crash
