#pragma once
// The base of the game's procedures: the framework's procedure, unchanged, so every game
// procedure can be told apart from the framework's own.

#include "platform/framework/Procedure.h"

namespace crash {

class ProcedureBase : public Procedure {};

}  // namespace crash
