#include "ragdoll/MineLevelManager.h"

#include "flow/GameEntry.h"
#include "flow/ProcedureSandbox.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/ProcedureMachine.h"

namespace crash {
namespace {

constexpr float kRestartSeconds = 3;

ProcedureSandbox* Sandbox() {
  if (!GameEntry::IsReady() || !GameEntry::Procedure().IsCurrent<ProcedureSandbox>()) return nullptr;
  return GameEntry::Procedure().GetProcedure<ProcedureSandbox>();
}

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
  if (ProcedureSandbox* sandbox = Sandbox()) sandbox->MainMenu();
}

Routine MineLevelManager::RestartAfterResult() {
  co_await WaitSeconds{kRestartSeconds};
  Log::Info("Character mine: reloading the scene");
  if (ProcedureSandbox* sandbox = Sandbox()) sandbox->Reload();
}

MineLevelManager* MineLevelManager::Find(const Component& who) {
  SceneObject* holder = who.GetWorld().FindWithTag("LevelManager");
  MineLevelManager* manager = holder ? holder->GetComponent<MineLevelManager>() : nullptr;
  if (!manager)
    Log::Warning("\"" + who.Object().Path() + "\": no object tagged \"LevelManager\" with a MineLevelManager in the scene");
  return manager;
}

}  // namespace crash
