#include "platform/widgets/WidgetLayout.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/widgets/WidgetRect.h"
#include "platform/widgets/WidgetRectIndex.h"

namespace crash {

void WidgetLayout::Apply(World& world) {
  for (WidgetRect* rect : WidgetRectIndex::Of(world).Rects())
    if (rect->Object().ActiveInHierarchy()) rect->ApplyToNode();
}

}  // namespace crash
