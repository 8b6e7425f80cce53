/*
 * Logs each reported load failure, but stores a message only while none is held.
 */
#include "flow/FatalLoadFailure.h"

#include "platform/engine/Log.h"

namespace crash {

void FatalLoadFailure::Report(const std::string& message) {
  Log::Error(message);
  if (!s_Message) s_Message = message;
}

}  // namespace crash
