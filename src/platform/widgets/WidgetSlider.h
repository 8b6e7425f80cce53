#pragma once
// A value between MinValue and MaxValue set by pressing or dragging along the slider. The value
// is shown by stretching FillRect from the start to the value and by placing HandleRect at it
// (both through their anchors, inside their parents); the pointer maps to a value over the
// handle's parent (else the fill's parent, else the slider itself).

#include "platform/engine/SceneObject.h"
#include "platform/widgets/DragListener.h"
#include "platform/widgets/WidgetEvent.h"
#include "platform/widgets/WidgetSelectable.h"

namespace crash {

class WidgetRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class WidgetSlider : public WidgetSelectable, public DragListener {
 public:
  WidgetEvent<float> OnValueChanged;
  SliderDirection Direction = SliderDirection::LeftToRight;

  float MinValue() const { return m_MinValue; }
  float MaxValue() const { return m_MaxValue; }
  bool WholeNumbers() const { return m_WholeNumbers; }
  // Each re-clamps the value and tells the listeners when that changes it.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool v);

  /// Within the bounds, rounded with WholeNumbers.
  float Value() const { return Clamped(m_Value); }
  /// Runs OnValueChanged when the value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as a fraction 0..1 of the range (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(Lerp(m_MinValue, m_MaxValue, Clamp01(n))); }

  WidgetRect* FillRect() const;
  WidgetRect* HandleRect() const;
  void SetFillRect(WidgetRect* rect);
  void SetHandleRect(WidgetRect* rect);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool UsesDragThreshold() const override { return false; }
  void OnEnable() override;
  /// The layout's raw value is clamped here, once all fields have been read.
  void Start() override;

 private:
  friend class WidgetRegistration;

  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vec2 screenPoint);
  int Axis() const { return Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft ? 0 : 1; }
  bool Reversed() const { return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom; }
  WidgetRect* RectOf(ObjectId id) const;

  float m_MinValue = 0;
  float m_MaxValue = 1;
  bool m_WholeNumbers = false;
  float m_Value = 0;
  ObjectId m_FillRect = 0;
  ObjectId m_HandleRect = 0;
};

}  // namespace crash
