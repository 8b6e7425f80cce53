#pragma once
// The procedure of the loading scene (scene 2): it never leaves.

#include "flow/ProcedureBase.h"

namespace crash {

class ProcedureLoad final : public ProcedureBase {};

}  // namespace crash
