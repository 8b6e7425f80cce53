#include "app/SandboxStart.h"

#include "data/DRScene.h"
#include "flow/GameEntry.h"
#include "flow/ProcedureChangeScene.h"
#include "flow/ProcedureMenu.h"
#include "platform/engine/Log.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/ProcedureMachine.h"

namespace crash {

void SandboxStart::EarlyUpdate(float, float) {
  if (m_Done || !GameEntry::IsReady() || !GameEntry::Procedure().IsCurrent<ProcedureMenu>()) return;
  m_Done = true;
  const DataTable<DRScene>* table = GameEntry::DataTable().GetDataTable<DRScene>();
  std::string known;
  for (const DRScene& row : table ? table->GetAllDataRows() : std::span<const DRScene>{}) {
    if (row.Id() <= ProcedureChangeScene::GameSceneId) continue;
    if (row.AssetName() == m_Scene) {
      Log::Info("--sandbox: " + m_Scene);
      GameEntry::Procedure().GetProcedure<ProcedureMenu>()->OpenSandbox(row.Id());
      return;
    }
    known += (known.empty() ? "" : ", ") + row.AssetName();
  }
  Log::Warning("--sandbox: there is no sandbox scene '" + m_Scene + "' (" + known + "); staying in the menu");
}

}  // namespace crash
