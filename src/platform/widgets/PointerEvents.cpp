#include "platform/widgets/PointerEvents.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/widgets/DragBeginListener.h"
#include "platform/widgets/DragEndListener.h"
#include "platform/widgets/DragListener.h"
#include "platform/widgets/PointerClickListener.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerEnterListener.h"
#include "platform/widgets/PointerExitListener.h"
#include "platform/widgets/PointerUpListener.h"
#include "platform/widgets/WidgetDrawOrder.h"
#include "platform/widgets/WidgetGraphic.h"
#include "platform/widgets/WidgetLayout.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {
namespace {

ObjectId IdOf(const SceneObject* o) { return o ? o->Id() : 0; }

/// The nearest object from `from` upwards with an enabled listener of kind L.
template <class L> SceneObject* NearestWith(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->Parent()) {
    bool found = false;
    o->ForEachEnabled<L>([&](L&) { found = true; });
    if (found) return o;
  }
  return nullptr;
}

/// Calls `fn` on every enabled listener of kind L of the object `id`, if it still exists.
template <class L, class Fn> void Send(World& world, ObjectId id, Fn&& fn) {
  if (id == 0) return;
  if (SceneObject* o = world.FindObject(id)) o->ForEachEnabled<L>(fn);
}

bool Contains(const std::vector<ObjectId>& ids, ObjectId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

SceneObject* PointerEvents::HoveredObject() const { return m_World.FindObject(m_HitId); }

SceneObject* PointerEvents::PressedObject() const { return m_Press.Active ? m_World.FindObject(m_Press.Down) : nullptr; }

WidgetGraphic* PointerEvents::HitTest(Vec2 screenPoint) const {
  WidgetLayout::Apply(m_World);
  const std::vector<WidgetDrawOrder::Entry> order = WidgetDrawOrder::Collect(m_World);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (it->HitTestable && it->Graphic->RaycastTarget && it->Graphic->Rect()->ContainsScreenPoint(screenPoint))
      return it->Graphic;
  return nullptr;
}

void PointerEvents::Process() {
  Input& input = m_World.GetInput();
  PointerEvent e;
  e.Position = input.PointerPosition();
  e.Delta = m_HasLastPosition ? e.Position - m_LastPosition : Vec2{};
  e.PressPosition = m_PressPosition;
  e.Dragging = IsDragging();
  const bool down = input.GetPointerButtonDown(0);
  const bool up = input.GetPointerButtonUp(0);
  const bool held = input.GetPointerButton(0);
  UpdateTouchMode(e.Delta != Vec2{} || down);

  WidgetGraphic* graphic = HitTest(e.Position);
  SceneObject* hit = graphic ? &graphic->Object() : nullptr;
  e.Hit = hit;
  m_HitId = IdOf(hit);

  // A lifted finger leaves nothing hovered, although the pointer stays where it lifted.
  const bool fingerGone = m_TouchMode && input.Touches().empty();
  UpdateHover(fingerGone ? nullptr : hit, e);
  if (up && held && m_Press.Active) EndPress(hit, e);  // released, then pressed again, within the frame
  if (down) BeginPress(hit, e);
  if (held && m_Press.Active) UpdateDrag(e);
  if (up && !held && m_Press.Active) EndPress(hit, e);
  if (FingerLifted()) LeaveAll(e);

  m_LastPosition = e.Position;
  m_HasLastPosition = true;
}

void PointerEvents::UpdateTouchMode(bool pointerMovedOrPressed) {
  if (!m_World.GetInput().Touches().empty())
    m_TouchMode = true;
  else if (pointerMovedOrPressed)
    m_TouchMode = false;  // the mouse has taken over
}

bool PointerEvents::FingerLifted() const {
  const std::vector<Touch>& touches = m_World.GetInput().Touches();
  return !touches.empty() && (touches.front().Phase == TouchPhase::Ended || touches.front().Phase == TouchPhase::Canceled);
}

void PointerEvents::UpdateHover(SceneObject* hit, const PointerEvent& e) {
  std::vector<ObjectId> chain;
  for (SceneObject* o = hit; o; o = o->Parent()) chain.push_back(o->Id());
  const std::vector<ObjectId> before = std::move(m_Hovered);
  m_Hovered = chain;
  for (ObjectId id : before)
    if (!Contains(chain, id)) Send<PointerExitListener>(m_World, id, [&](PointerExitListener& l) { l.OnPointerExit(e); });
  for (ObjectId id : chain)
    if (!Contains(before, id)) Send<PointerEnterListener>(m_World, id, [&](PointerEnterListener& l) { l.OnPointerEnter(e); });
}

void PointerEvents::LeaveAll(const PointerEvent& e) {
  const std::vector<ObjectId> before = std::move(m_Hovered);
  m_Hovered.clear();
  for (ObjectId id : before) Send<PointerExitListener>(m_World, id, [&](PointerExitListener& l) { l.OnPointerExit(e); });
}

void PointerEvents::BeginPress(SceneObject* hit, PointerEvent& e) {
  if (m_Press.Active) {  // its release never arrived: close it without a click
    m_Press.EligibleForClick = false;
    EndPress(hit, e);
  }
  m_PressPosition = e.PressPosition = e.Position;
  m_Press = Press{};
  m_Press.Active = true;
  m_Press.EligibleForClick = true;
  m_Press.Down = IdOf(NearestWith<PointerDownListener>(hit));
  m_Press.Up = IdOf(NearestWith<PointerUpListener>(hit));
  m_Press.Click = IdOf(NearestWith<PointerClickListener>(hit));
  if (EndsDoubleClickElsewhere(m_Press.Click, e.Position)) {
    m_Press.Down = m_Press.Up = m_Press.Click = 0;
    return;
  }
  SceneObject* drag = NearestWith<DragListener>(hit);
  m_Press.Drag = IdOf(drag);
  if (drag) drag->ForEachEnabled<DragListener>([&](DragListener& l) { m_Press.UsesThreshold = m_Press.UsesThreshold && l.UsesDragThreshold(); });
  Send<PointerDownListener>(m_World, m_Press.Down, [&](PointerDownListener& l) { l.OnPointerDown(e); });
}

bool PointerEvents::EndsDoubleClickElsewhere(ObjectId click, Vec2 position) const {
  return m_LastClick && click != m_LastClick->Click &&
         m_World.GetTime().UnscaledTime() - m_LastClick->Time <= kDoubleClickSeconds &&
         (position - m_LastClick->Position).Length() <= kDoubleClickPixels;
}

void PointerEvents::UpdateDrag(const PointerEvent& e) {
  if (m_Press.Drag == 0 || e.Delta == Vec2{}) return;
  PointerEvent d = e;
  d.PressPosition = m_PressPosition;
  d.Dragging = true;
  if (!m_Press.Dragging) {
    if (m_Press.UsesThreshold && (e.Position - m_PressPosition).Length() < DragThreshold) return;
    m_Press.Dragging = true;
    // Dragging something other than what would be clicked (a list under its buttons) is no click.
    if (m_Press.Drag != m_Press.Click) m_Press.EligibleForClick = false;
    Send<DragBeginListener>(m_World, m_Press.Drag, [&](DragBeginListener& l) { l.OnDragBegin(d); });
  }
  Send<DragListener>(m_World, m_Press.Drag, [&](DragListener& l) { l.OnDrag(d); });
}

void PointerEvents::EndPress(SceneObject* hit, const PointerEvent& e) {
  const Press press = m_Press;
  m_Press = Press{};
  PointerEvent r = e;
  r.PressPosition = m_PressPosition;
  r.Dragging = press.Dragging;
  Send<PointerUpListener>(m_World, press.Up, [&](PointerUpListener& l) { l.OnPointerUp(r); });
  if (press.EligibleForClick && press.Click != 0 && IdOf(NearestWith<PointerClickListener>(hit)) == press.Click) {
    m_LastClick = LastClick{press.Click, e.Position, m_World.GetTime().UnscaledTime()};
    Send<PointerClickListener>(m_World, press.Click, [&](PointerClickListener& l) { l.OnPointerClick(r); });
  }
  if (press.Dragging) Send<DragEndListener>(m_World, press.Drag, [&](DragEndListener& l) { l.OnDragEnd(r); });
}

}  // namespace crash
