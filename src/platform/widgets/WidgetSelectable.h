#pragma once
// The base of widgets the player uses (buttons, toggles, sliders): whether it can be used now,
// and the colour tint of its target graphic for each state, faded over FadeDuration seconds of
// real time (so it still fades while the game is paused).
//
// State: Disabled when not interactable (its own flag, or an enclosing WidgetGroup's); else
// Pressed while a press that began on it is held and the pointer is over it; else Highlighted
// while the pointer is over it; else Normal.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/PointerDownListener.h"
#include "platform/widgets/PointerEnterListener.h"
#include "platform/widgets/PointerExitListener.h"
#include "platform/widgets/PointerUpListener.h"

namespace crash {

class WidgetGraphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

class WidgetSelectable : public Component,
                         public PointerEnterListener,
                         public PointerExitListener,
                         public PointerDownListener,
                         public PointerUpListener {
 public:
  SelectableTransition Transition = SelectableTransition::ColorTint;
  Color NormalColor{1, 1, 1, 1};
  Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Seconds of real time a tint change takes; 0 changes at once.
  float FadeDuration = 0.1f;

  bool Interactable() const { return m_Interactable; }
  void SetInteractable(bool interactable);
  /// Its own flag and every enclosing group allow use.
  bool IsInteractable() const;
  SelectionState State() const;

  /// The graphic the tint goes to: the one set, else the graphic on this object.
  WidgetGraphic* TargetGraphic() const;
  void SetTargetGraphic(WidgetGraphic* graphic);

  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

  void OnEnable() override { ApplyState(true); }
  void Start() override { ApplyState(true); }
  void Update() override;
  void OnDisable() override;

 protected:
  /// Moves the tint towards the present state's colour (at once with `instant`).
  void ApplyState(bool instant);

 private:
  friend class WidgetRegistration;

  Color StateColor(SelectionState state) const;

  bool m_Interactable = true;
  ObjectId m_TargetGraphic = 0;  // 0: the graphic on this object
  bool m_PointerInside = false;
  bool m_PointerDown = false;
  SelectionState m_ShownState = SelectionState::Normal;
  Color m_FadeFrom{1, 1, 1, 1};
  Color m_FadeTo{1, 1, 1, 1};
  float m_FadeElapsed = 0;
};

}  // namespace crash
