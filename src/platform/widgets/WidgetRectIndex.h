#pragma once
// Every widget rectangle of one world, kept as they come and go, so the layout pass visits the
// rectangles alone instead of every object of every scene (most of which are the level's, not
// widgets). A rectangle enters the first time it lays itself out and leaves when it is destroyed;
// the index is a world service, so it outlives every rectangle.

#include <cstddef>
#include <vector>

#include "platform/engine/FrameSystem.h"

namespace crash {

class World;
class WidgetRect;

class WidgetRectIndex : public FrameSystem {
 public:
  /// The index of `world`, made on first use.
  static WidgetRectIndex& Of(World& world);

  void Add(WidgetRect& rect);
  void Remove(WidgetRect& rect);
  const std::vector<WidgetRect*>& Rects() const { return m_Rects; }

 private:
  std::vector<WidgetRect*> m_Rects;
};

}  // namespace crash
