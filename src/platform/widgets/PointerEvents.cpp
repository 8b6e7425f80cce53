/*
 * Turns the input's mouse and touch state into listener calls on scene objects. Process lays out
 * the widgets, collects their draw order once and passes it to the mouse or finger path, which
 * boils each pointer's input down to a Frame. ProcessPointer then runs hit test, hover, press,
 * drag and release in that fixed order against the Pointer kept from the frame before. Listener
 * targets are chosen at the press and stored as ids, so drag and release go to the same objects
 * wherever the pointer has moved since.
 */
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
  // The id is looked up at each send, since a handler called earlier in the frame may have
  // destroyed the object.
  if (SceneObject* o = world.FindObject(id)) o->ForEachEnabled<L>(fn);
}

bool Contains(const std::vector<ObjectId>& ids, ObjectId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

const PointerEvents::Pointer& PointerEvents::First() const { return m_Fingers.empty() ? m_Mouse : m_Fingers.front().second; }

SceneObject* PointerEvents::HoveredObject() const { return m_World.FindObject(First().HitId); }

SceneObject* PointerEvents::PressedObject() const {
  const Pointer& p = First();
  return p.Current.Active ? m_World.FindObject(p.Current.Down) : nullptr;
}

bool PointerEvents::IsDragging() const { return First().Current.Active && First().Current.Dragging; }

WidgetGraphic* PointerEvents::HitTestIn(const DrawOrder& order, Vec2 screenPoint, float minimumHitPixels) {
  // Walking the order backwards visits the topmost widget first, so a small widget's enlarged box
  // wins over a larger widget drawn beneath it.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (!it->HitTestable || !it->Graphic->RaycastTarget) continue;
    WidgetRect* rect = it->Graphic->Rect();
    if (rect->ContainsScreenPoint(screenPoint)) return it->Graphic;
    if (minimumHitPixels <= 0) continue;
    WidgetBox box = rect->ScreenBox();
    if (box.Size.x >= minimumHitPixels && box.Size.y >= minimumHitPixels) continue;
    // Each side grows on its own about the centre: with a minimum of 60, a 20 × 80 box becomes 60
    // × 80.
    const Vec2 grown{std::max(box.Size.x, minimumHitPixels), std::max(box.Size.y, minimumHitPixels)};
    box.Min = box.Center() - grown * 0.5f;
    box.Size = grown;
    if (box.Contains(screenPoint)) return it->Graphic;
  }
  return nullptr;
}

WidgetGraphic* PointerEvents::HitTest(Vec2 screenPoint) const {
  WidgetLayout::Apply(m_World);
  return HitTestIn(WidgetDrawOrder::Collect(m_World), screenPoint, MinimumHitPixels);
}

void PointerEvents::Process() {
  WidgetLayout::Apply(m_World);
  const DrawOrder order = WidgetDrawOrder::Collect(m_World);
  // Remembered fingers keep the finger path going for one more frame after the touches vanish, so
  // their presses get closed.
  if (m_World.GetInput().Touches().empty() && m_Fingers.empty()) {
    ProcessMouse(order);
  } else {
    ProcessFingers(order);
  }
}

void PointerEvents::ProcessMouse(const DrawOrder& order) {
  const Input& input = m_World.GetInput();
  Frame f;
  f.Position = input.PointerPosition();
  f.Down = input.GetPointerButtonDown(0);
  f.Up = input.GetPointerButtonUp(0);
  f.Held = input.GetPointerButton(0);
  // Touch mode ends only on a press or a real move, so the pointer left behind by a finger hovers
  // nothing until then.
  if (f.Down || (m_Mouse.HasLastPosition && f.Position != m_Mouse.LastPosition)) m_TouchMode = false;  // the mouse has taken over
  f.HoverNothing = m_TouchMode;
  ProcessPointer(m_Mouse, f, order);
}

void PointerEvents::ProcessFingers(const DrawOrder& order) {
  m_TouchMode = true;
  const std::vector<Touch>& touches = m_World.GetInput().Touches();
  for (const Touch& touch : touches) {
    auto it = std::find_if(m_Fingers.begin(), m_Fingers.end(), [&](const auto& f) { return f.first == touch.FingerId; });
    const bool known = it != m_Fingers.end();
    // The insert may move the vector's storage, so the iterator is taken again from its result.
    if (!known) it = m_Fingers.insert(m_Fingers.end(), {touch.FingerId, Pointer{}});
    const bool lifted = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
    Frame f;
    f.Position = touch.Position;
    f.Down = !known;  // also a finger that touched and lifted between two frames
    f.Up = lifted;
    f.Held = !lifted;
    f.Cancelled = touch.Phase == TouchPhase::Canceled;
    f.LeaveAfter = lifted;
    ProcessPointer(it->second, f, order);
  }
  // Fingers gone (lifted, or the input let go of every touch) end their presses where they were.
  for (auto& [id, p] : m_Fingers) {
    const bool present = std::any_of(touches.begin(), touches.end(), [&, id = id](const Touch& t) { return t.FingerId == id; });
    if (present || !p.Current.Active) continue;
    // The touch is no longer in the list, so an end is made up at its last position; being
    // cancelled, it sends PointerUp but no click.
    Frame f{.Position = p.LastPosition, .Up = true, .Cancelled = true, .LeaveAfter = true};
    ProcessPointer(p, f, order);
  }
  // Runs after the loops above, so that a finger's Pointer lives until its release and exit have
  // been sent.
  std::erase_if(m_Fingers, [&](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) {
      return t.FingerId == entry.first && t.Phase != TouchPhase::Ended && t.Phase != TouchPhase::Canceled;
    });
  });
  // The mouse pointer stands where the first finger is; it is no mouse move.
  m_Mouse.LastPosition = m_World.GetInput().PointerPosition();
  m_Mouse.HasLastPosition = true;
}

void PointerEvents::ProcessPointer(Pointer& p, const Frame& f, const DrawOrder& order) {
  PointerEvent e;
  e.Position = f.Position;
  // A pointer seen for the first time has no earlier position, so its delta is zero rather than a
  // jump from the origin.
  e.Delta = p.HasLastPosition ? e.Position - p.LastPosition : Vec2{};
  e.PressPosition = p.PressPosition;
  e.Dragging = p.Current.Active && p.Current.Dragging;

  WidgetGraphic* graphic = HitTestIn(order, e.Position, MinimumHitPixels);
  SceneObject* hit = graphic ? &graphic->Object() : nullptr;
  e.Hit = hit;
  p.HitId = IdOf(hit);

  UpdateHover(p, f.HoverNothing ? nullptr : hit, e);
  // The old press must end before BeginPress replaces it. A press and release with nothing held
  // afterwards instead passes through BeginPress first and then the release below, so it can still
  // click.
  if (f.Up && f.Held && p.Current.Active) EndPress(p, hit, e);  // released, then pressed again, within the frame
  if (f.Down) BeginPress(p, hit, e);
  if (f.Held && p.Current.Active) UpdateDrag(p, e);
  if (f.Up && !f.Held && p.Current.Active) {
    if (f.Cancelled) p.Current.EligibleForClick = false;
    EndPress(p, hit, e);
  }
  if (f.LeaveAfter) LeaveAll(p, e);

  p.LastPosition = e.Position;
  p.HasLastPosition = true;
}

void PointerEvents::UpdateHover(Pointer& p, SceneObject* hit, const PointerEvent& e) {
  std::vector<ObjectId> chain;
  for (SceneObject* o = hit; o; o = o->Parent()) chain.push_back(o->Id());
  // Comparing the old and new chains leaves shared ancestors alone: moving from one child of a
  // panel to another sends the panel neither exit nor enter.
  const std::vector<ObjectId> before = std::move(p.Hovered);
  p.Hovered = chain;
  for (ObjectId id : before)
    if (!Contains(chain, id)) Send<PointerExitListener>(m_World, id, [&](PointerExitListener& l) { l.OnPointerExit(e); });
  for (ObjectId id : chain)
    if (!Contains(before, id)) Send<PointerEnterListener>(m_World, id, [&](PointerEnterListener& l) { l.OnPointerEnter(e); });
}

void PointerEvents::LeaveAll(Pointer& p, const PointerEvent& e) {
  const std::vector<ObjectId> before = std::move(p.Hovered);
  p.Hovered.clear();
  for (ObjectId id : before) Send<PointerExitListener>(m_World, id, [&](PointerExitListener& l) { l.OnPointerExit(e); });
}

void PointerEvents::BeginPress(Pointer& p, SceneObject* hit, PointerEvent& e) {
  if (p.Current.Active) {  // its release never arrived: close it without a click
    p.Current.EligibleForClick = false;
    EndPress(p, hit, e);
  }
  p.PressPosition = e.PressPosition = e.Position;
  Press& press = p.Current = Press{};
  press.Active = true;
  press.EligibleForClick = true;
  press.Down = IdOf(NearestWith<PointerDownListener>(hit));
  press.Up = IdOf(NearestWith<PointerUpListener>(hit));
  press.Click = IdOf(NearestWith<PointerClickListener>(hit));
  if (EndsDoubleClickElsewhere(press.Click, e.Position)) {
    // The press stays active with no targets, and Drag is still 0, so its later movement and
    // release notify nobody.
    press.Down = press.Up = press.Click = 0;
    return;
  }
  SceneObject* drag = NearestWith<DragListener>(hit);
  press.Drag = IdOf(drag);
  // One listener that waives the threshold waives it for the whole object.
  if (drag) drag->ForEachEnabled<DragListener>([&](DragListener& l) { press.UsesThreshold = press.UsesThreshold && l.UsesDragThreshold(); });
  Send<PointerDownListener>(m_World, press.Down, [&](PointerDownListener& l) { l.OnPointerDown(e); });
}

// After a click at 10.0 s, a press 5 pixels away at 10.3 s on another target, or on none, counts
// as elsewhere; the same target again does not.
bool PointerEvents::EndsDoubleClickElsewhere(ObjectId click, Vec2 position) const {
  return m_LastClick && click != m_LastClick->Click &&
         m_World.GetTime().UnscaledTime() - m_LastClick->Time <= kDoubleClickSeconds &&
         (position - m_LastClick->Position).Length() <= kDoubleClickPixels;
}

void PointerEvents::UpdateDrag(Pointer& p, const PointerEvent& e) {
  Press& press = p.Current;
  if (press.Drag == 0 || e.Delta == Vec2{}) return;
  PointerEvent d = e;
  d.PressPosition = p.PressPosition;
  d.Dragging = true;
  if (!press.Dragging) {
    // The distance is measured straight from the press, not summed along the path: with a
    // threshold of 10, an offset of (6, 6) is about 8.5 and waits, while (8, 6) is exactly 10 and
    // begins.
    if (press.UsesThreshold && (e.Position - p.PressPosition).Length() < DragThreshold) return;
    press.Dragging = true;
    // Dragging something other than what would be clicked (a list under its buttons) is no click.
    if (press.Drag != press.Click) press.EligibleForClick = false;
    Send<DragBeginListener>(m_World, press.Drag, [&](DragBeginListener& l) { l.OnDragBegin(d); });
  }
  Send<DragListener>(m_World, press.Drag, [&](DragListener& l) { l.OnDrag(d); });
}

void PointerEvents::EndPress(Pointer& p, SceneObject* hit, const PointerEvent& e) {
  // The press is copied and cleared before anyone is told, so a handler that asks IsDragging or
  // PressedObject finds it already over.
  const Press press = p.Current;
  p.Current = Press{};
  PointerEvent r = e;
  r.PressPosition = p.PressPosition;
  r.Dragging = press.Dragging;
  Send<PointerUpListener>(m_World, press.Up, [&](PointerUpListener& l) { l.OnPointerUp(r); });
  // The click target is searched again from the widget now under the pointer, so releasing over
  // another child of the same button still clicks.
  if (press.EligibleForClick && press.Click != 0 && IdOf(NearestWith<PointerClickListener>(hit)) == press.Click) {
    m_LastClick = LastClick{press.Click, e.Position, m_World.GetTime().UnscaledTime()};
    Send<PointerClickListener>(m_World, press.Click, [&](PointerClickListener& l) { l.OnPointerClick(r); });
  }
  if (press.Dragging) Send<DragEndListener>(m_World, press.Drag, [&](DragEndListener& l) { l.OnDragEnd(r); });
}

}  // namespace crash
