#pragma once
// Initialises the resource system and moves on to the preload once it reports completion.
// No version request is sent: the game is offline.

#include "flow/ProcedureBase.h"

namespace crash {

class ProcedureCheckVersion final : public ProcedureBase {
 protected:
  void OnEnter(ProcedureMachine& machine) override;
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;

 private:
  bool m_InitResourcesComplete = false;
};

}  // namespace crash
