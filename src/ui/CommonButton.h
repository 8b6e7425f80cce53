#pragma once
// A button element of the form layouts that dims under the pointer: it fades to OnHoverAlpha
// while hovered and back to full opacity when left (over FadeTime seconds of scaled time), drops
// to OnClickAlpha at once when pressed and returns to OnHoverAlpha when released. Its click
// runs when a press on it is released on it: OnClick's layout calls, then ClickSound through
// the form it sits in. So a press that began on the screen before (a tap that opened this form)
// never activates it. Notifications of any but the primary button change nothing. The opacity is
// the WidgetGroup on its object (added when the layout has none), so it dims the button's
// label and icon with it; leaving the scene (deactivation) resets it to 1.
//
// A press also cancels a hover fade still running, so the pressed dim is what shows. Main
// thread only.

#include "platform/engine/Component.h"
#include "platform/widgets/PointerClickListener.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerEnterListener.h"
#include "platform/widgets/PointerExitListener.h"
#include "platform/widgets/PointerUpListener.h"
#include "platform/widgets/WidgetEvent.h"

namespace crash {

class WidgetGroup;

class CommonButton : public Component,
                     public PointerEnterListener,
                     public PointerExitListener,
                     public PointerDownListener,
                     public PointerUpListener,
                     public PointerClickListener {
 public:
  static constexpr float FadeTime = 0.3f;
  static constexpr float OnHoverAlpha = 0.7f;
  static constexpr float OnClickAlpha = 0.6f;

  /// Bound in the layout ("onHoverTargets", "onHoverMessages"): when the pointer comes over it.
  WidgetEvent<> OnHover;
  /// Bound in the layout ("onClickTargets", "onClickMessages"): when it is clicked.
  WidgetEvent<> OnClick;
  /// Row of the "UISound" table played on each click; 0 plays none.
  int ClickSound = 0;

  WidgetGroup* CanvasGroup() const { return m_CanvasGroup; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void FadeTo(float alpha);
  void SetAlphaNow(float alpha);

  WidgetGroup* m_CanvasGroup = nullptr;
};

}  // namespace crash
