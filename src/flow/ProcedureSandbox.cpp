#include "flow/ProcedureSandbox.h"

#include <string>

#include "data/Constant.h"
#include "flow/ProcedureChangeScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace crash {

void ProcedureSandbox::MainMenu() { m_NextScene = ProcedureChangeScene::MenuSceneId; }

void ProcedureSandbox::OnEnter(ProcedureMachine& machine) {
  ProcedureBase::OnEnter(machine);
  m_SceneId = machine.GetData(Constant::ProcedureData::NextSceneId);
  m_NextScene = 0;
  Log::Info("Sandbox scene " + std::to_string(m_SceneId));
}

void ProcedureSandbox::OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) {
  ProcedureBase::OnUpdate(machine, elapseSeconds, realElapseSeconds);
  if (World::Current().GetInput().GetKeyDown("Escape")) MainMenu();
  if (m_NextScene == 0) return;
  machine.SetData(Constant::ProcedureData::NextSceneId, m_NextScene);
  ChangeState<ProcedureChangeScene>(machine);
}

}  // namespace crash
