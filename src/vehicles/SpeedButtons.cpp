/*
 * Turns presses and releases of the car's two speed buttons into events, fired at once with event
 * objects taken from the ReferencePool; both releases fire the same EventDeafultSpeed, whichever
 * button was held.
 */
#include "flow/EventDeafultSpeed.h"
#include "flow/EventUpSpeed.h"
#include "flow/GameEntry.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "vehicles/downSpeed.h"
#include "vehicles/upSpeed.h"

namespace crash {

void upSpeed::OnPointerDown(const PointerEvent&) { GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventUpSpeed>()); }

void upSpeed::OnPointerUp(const PointerEvent&) {
  GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventDeafultSpeed>());
}

void downSpeed::OnPointerUp(const PointerEvent&) {
  GameEntry::Event().FireNow(this, ReferencePool::Acquire<EventDeafultSpeed>());
}

}  // namespace crash
