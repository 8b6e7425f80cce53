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

  /// Whether every enabled group from `object` upwards (to the first that ignores its parents)
  /// is interactable. Drawing and hit testing apply Alpha and BlocksRaycasts the same way, as
  /// they walk the tree (WidgetDrawOrder).
  static bool InteractableAt(const SceneObject& object);
};

}  // namespace crash
