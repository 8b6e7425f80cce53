#pragma once
// No splash is shown: at its first update the flow moves on to the version check, or straight
// to the preload when assets are read in editor-resource mode.

#include "flow/ProcedureBase.h"

namespace crash {

class ProcedureSplash final : public ProcedureBase {
 protected:
  void OnUpdate(ProcedureMachine& machine, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace crash
