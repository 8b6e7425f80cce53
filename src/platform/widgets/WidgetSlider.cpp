/*
 * Keeps a value within its limits, shows it through the anchors of the fill and handle rectangles,
 * and turns pointer positions back into a fraction of the range. Set stores a clamped value,
 * refreshes the visuals and notifies listeners only if the value changed. Presses also go to the
 * base class, which handles the tint.
 */
#include "platform/widgets/WidgetSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {
namespace {
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float WidgetSlider::Clamped(float v) const {
  // Sorting the limits first gives Clamp a valid range even when the minimum is set above the
  // maximum.
  v = Clamp(v, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
  return m_WholeNumbers ? std::round(v) : v;
}

void WidgetSlider::Set(float v, bool notify) {
  const float before = Value();
  m_Value = Clamped(v);
  // Compared after clamping: at a maximum of 10, setting 12 changes nothing and raises no event.
  if (m_Value == before) return;
  UpdateVisuals();
  if (notify) OnValueChanged.Invoke(Object(), m_Value);
}

void WidgetSlider::SetMinValue(float v) {
  const float value = m_Value;
  m_MinValue = v;
  Set(value, true);
  UpdateVisuals();
}

void WidgetSlider::SetMaxValue(float v) {
  const float value = m_Value;
  m_MaxValue = v;
  Set(value, true);
  // Needed even when Set finds no change: a value of 5 moves from 0.5 to 0.25 of the range when
  // the maximum goes from 10 to 20.
  UpdateVisuals();
}

void WidgetSlider::SetWholeNumbers(bool v) {
  const float value = m_Value;
  m_WholeNumbers = v;
  Set(value, true);
  UpdateVisuals();
}

float WidgetSlider::NormalizedValue() const {
  // Equal limits would divide by zero. Swapped ones work: 7.5 between 10 and 0 gives 0.25.
  if (m_MaxValue == m_MinValue) return 0;
  return Clamp01((Value() - m_MinValue) / (m_MaxValue - m_MinValue));
}

WidgetRect* WidgetSlider::RectOf(ObjectId id) const {
  SceneObject* o = id ? GetWorld().FindObject(id) : nullptr;
  return o ? o->GetComponent<WidgetRect>() : nullptr;
}

WidgetRect* WidgetSlider::FillRect() const { return RectOf(m_FillRect); }
WidgetRect* WidgetSlider::HandleRect() const { return RectOf(m_HandleRect); }

void WidgetSlider::SetFillRect(WidgetRect* rect) {
  m_FillRect = rect ? rect->Object().Id() : 0;
  UpdateVisuals();
}

void WidgetSlider::SetHandleRect(WidgetRect* rect) {
  m_HandleRect = rect ? rect->Object().Id() : 0;
  UpdateVisuals();
}

void WidgetSlider::UpdateVisuals() {
  const int axis = Axis();
  // Reversed at 0.3, `n` is 0.7: the fill spans 0.7 to 1 and the handle sits at 0.7.
  const float n = Reversed() ? 1 - NormalizedValue() : NormalizedValue();
  if (WidgetRect* fill = FillRect()) {
    Vec2 lo{0, 0}, hi{1, 1};
    if (Reversed())
      Along(lo, axis) = n;
    else
      Along(hi, axis) = n;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (WidgetRect* handle = HandleRect()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // Equal anchors pin the handle to one point along the axis, while it still stretches across
    // it.
    Along(lo, axis) = Along(hi, axis) = n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void WidgetSlider::SetFromPointer(Vec2 screenPoint) {
  WidgetRect* area = nullptr;
  // Anchors are fractions of the parent's box, so the pointer is measured in the handle's parent,
  // then the fill's, then the slider's own rectangle.
  for (WidgetRect* r : {HandleRect(), FillRect()})
    if (r && r->Object().Parent()) {
      area = r->Object().Parent()->GetComponent<WidgetRect>();
      if (area) break;
    }
  if (!area) area = GetComponent<WidgetRect>();
  if (!area) return;
  const WidgetBox box = area->LocalBox();
  const int axis = Axis();
  const float size = Along(box.Size, axis);
  if (size <= 0) return;
  // In a box starting at -50 and 100 long, a local 25 gives 0.75; beyond either end the fraction
  // stays at 0 or 1.
  const float t = Clamp01((Along(area->ScreenToLocal(screenPoint), axis) - Along(box.Min, axis)) / size);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void WidgetSlider::OnPointerDown(const PointerEvent& e) {
  WidgetSelectable::OnPointerDown(e);
  if (e.Button == PointerButton::Primary && IsInteractable()) SetFromPointer(e.Position);
}

void WidgetSlider::OnDrag(const PointerEvent& e) {
  // The pointer need not be over the slider, so a drag that strays off it still sets the value.
  if (e.Button == PointerButton::Primary && IsInteractable()) SetFromPointer(e.Position);
}

void WidgetSlider::OnEnable() {
  WidgetSelectable::OnEnable();
  UpdateVisuals();
}

void WidgetSlider::Start() {
  WidgetSelectable::Start();
  // Assigned directly instead of through Set, so bringing the initial value into range notifies no
  // listener.
  m_Value = Clamped(m_Value);
  UpdateVisuals();
}

}  // namespace crash
