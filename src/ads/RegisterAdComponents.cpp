/*
 * Enters two component types in the shared registry; files refer to these strings, so renaming one
 * breaks them.
 */
#include "ads/RegisterAdComponents.h"

#include "ads/NativeMsgReceiver.h"
#include "ads/VideoIcon.h"
#include "platform/engine/ComponentRegistry.h"

namespace crash {

void RegisterAdComponents() {
  ComponentRegistry::Instance().Register<VideoIcon>("VideoIcon");
  ComponentRegistry::Instance().Register<NativeMsgReceiver>("NativeMsgReceiver");
}

}  // namespace crash
