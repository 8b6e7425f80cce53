/*
 * Climbs from an object through its parents until a group settles whether it can be used.
 */
#include "platform/widgets/WidgetGroup.h"

#include "platform/engine/SceneObject.h"

namespace crash {
bool WidgetGroup::InteractableAt(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    bool stop = false;
    for (const WidgetGroup* g : o->GetComponents<WidgetGroup>()) {
      if (!g->Enabled()) continue;
      if (!g->Interactable) return false;
      // Acted on after the loop, so every enabled group on this object still counts.
      stop = stop || g->IgnoreParentGroups;
    }
    if (stop) return true;
  }
  return true;
}

}  // namespace crash
