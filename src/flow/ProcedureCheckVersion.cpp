#include "flow/ProcedureCheckVersion.h"

#include "flow/GameEntry.h"
#include "flow/ProcedurePreload.h"
#include "platform/framework/ResourceService.h"

namespace crash {

void ProcedureCheckVersion::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  m_InitResourcesComplete = false;
  // The procedure lives as long as the machine, which outlives the resource service's callbacks.
  GameEntry::Resource().InitResources([this] { m_InitResourcesComplete = true; });
}

void ProcedureCheckVersion::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  if (m_InitResourcesComplete) ChangeState<ProcedurePreload>(machine);
}

}  // namespace crash
