/*
 * Registers the click handler on waking but looks up MenuHealing at each click, so menu may be set
 * later; a failed lookup only logs a warning.
 */
#include "ragdoll/HealLimbButton.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ragdoll/MenuHealing.h"

namespace crash {

void HealLimbButton::Awake() {
  OnMessage("AddtoLimbHealth", [this](const std::string&) {
    MenuHealing* healing = menu ? menu->GetComponent<MenuHealing>() : nullptr;
    if (!healing) return Log::Warning("HealLimbButton \"" + Object().Path() + "\": its menu has no MenuHealing");
    healing->AddtoLimbHealth(limbID);
  });
}

}  // namespace crash
