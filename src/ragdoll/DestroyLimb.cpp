/*
 * Queues the whole object, not just this component, for delayed destruction.
 */
#include "ragdoll/DestroyLimb.h"

#include "platform/engine/World.h"

namespace crash {

void DestroyLimb::Start() { GetWorld().Destroy(Object(), limbDestroyTimer); }

}  // namespace crash
