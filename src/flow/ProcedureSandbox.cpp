/*
 * Keeps a sandbox scene current until m_NextScene becomes nonzero, then passes that id to
 * ProcedureChangeScene. Reload and MainMenu merely set the id, so calling them from a scene
 * control does not change the procedure in the middle of a call.
 */
#include "flow/ProcedureSandbox.h"

#include <string>

#include "data/Constant.h"
#include "data/DRScene.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureChangeScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/ProcedureMachine.h"

namespace crash {

int ProcedureSandbox::SceneIdOf(std::string_view assetName, std::string* known) {
  const DataTable<DRScene>* table = GameEntry::DataTable().GetDataTable<DRScene>();
  if (!table) return 0;
  for (const DRScene& row : table->GetAllDataRows()) {
    // The game's own scenes have ids up to GameSceneId and are never offered as sandboxes.
    if (row.Id() <= ProcedureChangeScene::GameSceneId) continue;
    if (row.AssetName() == assetName) return row.Id();
    // Names are appended, so the caller should pass an empty string. The list is complete only
    // when 0 is returned, because a match ends the loop early.
    if (known) *known += (known->empty() ? "" : ", ") + row.AssetName();
  }
  return 0;
}

ProcedureSandbox* ProcedureSandbox::Running() {
  if (!GameEntry::IsReady() || !GameEntry::Procedure().IsCurrent<ProcedureSandbox>()) return nullptr;
  return GameEntry::Procedure().GetProcedure<ProcedureSandbox>();
}

void ProcedureSandbox::MainMenu() { m_NextScene = ProcedureChangeScene::MenuSceneId; }

void ProcedureSandbox::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  m_SceneId = machine.GetData(Constant::ProcedureData::NextSceneId);
  // After Reload the old request is still stored here; left in place, it would reload the scene at
  // each update.
  m_NextScene = 0;
  Log::Info("Sandbox scene " + std::to_string(m_SceneId));
}

void ProcedureSandbox::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  // Runs after any Reload request, so Escape replaces it and the menu wins.
  if (World::Current().GetInput().GetKeyDown("Escape")) MainMenu();
  if (m_NextScene == 0) return;
  machine.SetData(Constant::ProcedureData::NextSceneId, m_NextScene);
  ChangeState<ProcedureChangeScene>(machine);
}

}  // namespace crash
