#pragma once
// Every widget rectangle of one world, kept as they come and go, and the ones whose layout is due
// (WidgetLayout), so neither the draw order nor the layout pass walks every object of every
// scene (most of which are the level's, not widgets). A rectangle enters the first time it lays
// itself out and leaves when it is destroyed; the index is a world service, so it outlives every
// rectangle.

#include <cstddef>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"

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

  /// Queues `rect` for the next layout pass (once, however often it is marked).
  void MarkDirty(WidgetRect& rect);
  void MarkAllDirty();
  /// Lays out the queued rectangles and what their changes reach; returns how many layouts ran.
  int LayOutDirty(Vec2 screenSize);

 private:
  std::vector<WidgetRect*> m_Rects;
  std::vector<WidgetRect*> m_Dirty;
  Vec2 m_ScreenSize{-1, -1};  // of the last pass
};

}  // namespace crash
