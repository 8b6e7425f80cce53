#include "platform/widgets/WidgetRectIndex.h"

#include <memory>
#include <vector>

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
  if (rect.m_Dirty) std::erase(m_Dirty, &rect);
  const std::size_t slot = rect.m_IndexSlot;
  if (slot >= m_Rects.size() || m_Rects[slot] != &rect) return;
  m_Rects[slot] = m_Rects.back();
  m_Rects[slot]->m_IndexSlot = slot;
  m_Rects.pop_back();
}

void WidgetRectIndex::MarkDirty(WidgetRect& rect) {
  if (rect.m_Dirty) return;
  rect.m_Dirty = true;
  m_Dirty.push_back(&rect);
}

void WidgetRectIndex::MarkAllDirty() {
  for (WidgetRect* rect : m_Rects) MarkDirty(*rect);
}

// The queue grows while it is worked through: a rectangle whose box changed queues its children.
// Inactive rectangles leave it, as their OnEnable lays them out; rectangles laid out before
// their Start stay in it (still marked, so they are queued once), since until then their fields
// win over their node.
int WidgetRectIndex::LayOutDirty(Vec2 screenSize) {
  if (screenSize != m_ScreenSize) {
    m_ScreenSize = screenSize;
    MarkAllDirty();
  }
  int laidOut = 0;
  std::vector<WidgetRect*> unsettled;
  for (std::size_t i = 0; i < m_Dirty.size(); ++i) {
    WidgetRect& rect = *m_Dirty[i];
    if (rect.Object().ActiveInHierarchy()) {
      rect.ApplyToNode();
      ++laidOut;
      if (!rect.m_Settled) {
        unsettled.push_back(&rect);
        continue;
      }
    }
    rect.m_Dirty = false;
  }
  m_Dirty = std::move(unsettled);
  return laidOut;
}

}  // namespace crash
