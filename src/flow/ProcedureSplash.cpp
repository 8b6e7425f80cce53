/*
 * Picks the next procedure from the EditorResourceMode setting at the first update and keeps no
 * state of its own, so another entry would simply decide again.
 */
#include "flow/ProcedureSplash.h"

#include "flow/GameEntry.h"
#include "flow/ProcedureCheckVersion.h"
#include "flow/ProcedurePreload.h"
#include "platform/framework/BaseService.h"

namespace crash {

void ProcedureSplash::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  if (GameEntry::Base().EditorResourceMode()) {
    ChangeState<ProcedurePreload>(machine);
  } else {
    ChangeState<ProcedureCheckVersion>(machine);
  }
}

}  // namespace crash
