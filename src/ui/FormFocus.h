#pragma once
// The forms on a gamepad: the d-pad moves a focus over the widgets of the open form drawn on
// top (buttons, toggles, sliders, list entries), a yellow frame shows where it is, and A
// activates the focused widget as a click would (a slider takes left and right as steps of a
// tenth of its range instead). The focus starts at the widget nearest the screen's centre at the
// first d-pad press, and from then on each form that comes on top starts focused there too,
// until the pointer is pressed: a player with a mouse sees no frame. The in-game form is left
// to the ride (its buttons are played by their own keys). Until a form has a focus, A takes the
// form's main choice as Enter does (FormKeys).
// A frame system before the framework's update, so a press is used in the frame it came.
// Main thread only.

#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace crash {

class UGuiForm;
class World;

class FormFocus final : public FrameSystem {
 public:
  static constexpr int kFrameOrder = -1050;
  static constexpr float kFrameThickness = 6;
  /// Reference pixels the frame stands off the widget on each side.
  static constexpr float kFrameMargin = 8;
  static constexpr Color kFrameColour{1.0f, 0.79f, 0.25f, 1.0f};

  explicit FormFocus(World& world) : m_World(world) {}

  /// The world's focus, or null when the world has none (a test world without a gamepad).
  static FormFocus* Of(World& world);
  /// Whether `form` is the form with the focus and something in it is focused.
  static bool HasFocus(const UGuiForm& form);

  SceneObject* Focused() const;
  void EarlyUpdate(float scaledDeltaSeconds, float unscaledDeltaSeconds) override;
  /// Puts the frame over the focused widget, wherever the layout moved it this frame.
  void BeforeRender() override;

 private:
  /// The form the d-pad works on: the topmost open form, unless it is the in-game form.
  UGuiForm* NavigableForm() const;
  static std::vector<SceneObject*> Targets(const UGuiForm& form);
  static Vec2 CentreOf(SceneObject& widget);
  void FocusNearestCentre(const UGuiForm& form);
  void Move(const UGuiForm& form, Vec2 direction);
  void Activate(SceneObject& widget) const;
  /// The focused widget's slider took a left or right press.
  bool StepSlider(SceneObject& widget, Vec2 direction) const;
  void Clear();
  SceneObject& Frame(SceneObject& formRoot);
  void HideFrame();

  World& m_World;
  ObjectId m_Form = 0;
  ObjectId m_Focused = 0;
  ObjectId m_Frame = 0;
  bool m_PadInUse = false;
};

}  // namespace crash
