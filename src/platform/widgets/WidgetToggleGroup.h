#pragma once
// Makes toggles exclusive: turning one on turns the others of the group off. Without
// AllowSwitchOff, the one that is on cannot be turned off by clicking it.

#include <vector>

#include "platform/engine/Component.h"

namespace crash {

class WidgetToggle;

class WidgetToggleGroup : public Component {
 public:
  bool AllowSwitchOff = false;

  /// The toggles of the group that are active and enabled now.
  const std::vector<WidgetToggle*>& Toggles() const { return m_Toggles; }
  bool AnyTogglesOn() const;
  /// Turns every other toggle of the group off, telling their listeners when `notify`.
  void NotifyToggleOn(WidgetToggle& toggle, bool notify = true);
  void SetAllTogglesOff();

  // Toggles join while active and enabled.
  void Register(WidgetToggle& toggle);
  void Unregister(WidgetToggle& toggle);

  /// Without AllowSwitchOff, switches the first toggle on when none is.
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<WidgetToggle*> m_Toggles;
};

}  // namespace crash
