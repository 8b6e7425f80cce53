#include "platform/widgets/WidgetRectIndex.h"

#include <memory>

#include "platform/engine/World.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {
namespace {
// It takes part in no phase; the order only places it among the world's services.
constexpr int kOrder = 1000;
}  // namespace

WidgetRectIndex& WidgetRectIndex::Of(World& world) {
  if (WidgetRectIndex* index = world.GetService<WidgetRectIndex>()) return *index;
  return world.AddService(std::make_unique<WidgetRectIndex>(), kOrder);
}

void WidgetRectIndex::Add(WidgetRect& rect) {
  rect.m_IndexSlot = m_Rects.size();
  m_Rects.push_back(&rect);
}

// Swapping the last rectangle into the gap keeps removal constant-time; the layout's result does
// not depend on the order it visits rectangles in.
void WidgetRectIndex::Remove(WidgetRect& rect) {
  const std::size_t slot = rect.m_IndexSlot;
  if (slot >= m_Rects.size() || m_Rects[slot] != &rect) return;
  m_Rects[slot] = m_Rects.back();
  m_Rects[slot]->m_IndexSlot = slot;
  m_Rects.pop_back();
}

}  // namespace crash
