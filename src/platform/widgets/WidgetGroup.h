#pragma once
// Group opacity and input switches for a widget and everything below it. Nested groups multiply:
// a widget's alpha is its own colour's alpha times every enclosing group's Alpha, up to and
// including the first group that ignores its parents.

#include "platform/engine/Component.h"

namespace crash {

class SceneObject;

class WidgetGroup : public Component {
 public:
  /// Opacity 0..1 applied to every widget below.
  float Alpha = 1;
  /// Off: buttons, toggles and sliders below cannot be used (they show as disabled).
  bool Interactable = true;
  /// Off: widgets below are transparent to the pointer, which reaches whatever lies beneath.
  bool BlocksRaycasts = true;
  /// On: groups above this one have no effect here or below.
  bool IgnoreParentGroups = false;

  /// The product of the enabled groups' alphas from `object` upwards.
  static float AlphaAt(const SceneObject& object);
  /// Whether every enabled group from `object` upwards is interactable.
  static bool InteractableAt(const SceneObject& object);
  /// Whether every enabled group from `object` upwards blocks raycasts.
  static bool BlocksRaycastsAt(const SceneObject& object);
};

}  // namespace crash
