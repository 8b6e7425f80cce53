#include "platform/widgets/WidgetLayout.h"

#include "platform/engine/World.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {
namespace {
void ApplyBelow(SceneObject& object) {
  if (WidgetRect* rect = object.GetComponent<WidgetRect>()) rect->ApplyToNode();
  for (SceneObject* child : object.Children()) ApplyBelow(*child);
}
}  // namespace

void WidgetLayout::Apply(World& world) {
  for (Scene* scene : world.Scenes())
    for (SceneObject* root : scene->Roots()) ApplyBelow(*root);
}

}  // namespace crash
