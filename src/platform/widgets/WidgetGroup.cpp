#include "platform/widgets/WidgetGroup.h"

#include "platform/engine/SceneObject.h"

namespace crash {
namespace {
// Calls `visit` for each enabled group from `object` upwards until one ignores its parents.
template <class Fn> void ForEachGroupUpwards(const SceneObject& object, Fn&& visit) {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    bool stop = false;
    for (WidgetGroup* g : o->GetComponents<WidgetGroup>()) {
      if (!g->Enabled()) continue;
      visit(*g);
      stop = stop || g->IgnoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float WidgetGroup::AlphaAt(const SceneObject& object) {
  float alpha = 1;
  ForEachGroupUpwards(object, [&](const WidgetGroup& g) { alpha *= g.Alpha; });
  return alpha;
}

bool WidgetGroup::InteractableAt(const SceneObject& object) {
  bool interactable = true;
  ForEachGroupUpwards(object, [&](const WidgetGroup& g) { interactable = interactable && g.Interactable; });
  return interactable;
}

bool WidgetGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool blocks = true;
  ForEachGroupUpwards(object, [&](const WidgetGroup& g) { blocks = blocks && g.BlocksRaycasts; });
  return blocks;
}

}  // namespace crash
