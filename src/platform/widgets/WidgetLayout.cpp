/*
 * Passes the input layer's screen size to the world's rectangle index, which does the actual
 * layout work.
 */
#include "platform/widgets/WidgetLayout.h"

#include "platform/engine/World.h"
#include "platform/widgets/WidgetRectIndex.h"

namespace crash {

int WidgetLayout::Apply(World& world) {
  const Input& input = world.GetInput();
  return WidgetRectIndex::Of(world).LayOutDirty({static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())});
}

}  // namespace crash
