#pragma once
// A switch: a click while interactable flips IsOn and runs OnValueChanged with the new value.
// Its Checkmark graphic shows while it is on. In a WidgetToggleGroup, turning it on turns the
// group's others off.

#include "platform/engine/SceneObject.h"
#include "platform/widgets/PointerClickListener.h"
#include "platform/widgets/WidgetEvent.h"
#include "platform/widgets/WidgetSelectable.h"

namespace crash {

class WidgetGraphic;
class WidgetToggleGroup;

class WidgetToggle : public WidgetSelectable, public PointerClickListener {
 public:
  WidgetEvent<bool> OnValueChanged;

  bool IsOn() const { return m_IsOn; }
  /// Runs OnValueChanged when the value changes (the group may keep it on).
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  WidgetGraphic* Checkmark() const;
  void SetCheckmark(WidgetGraphic* graphic);
  WidgetToggleGroup* Group() const;
  void SetGroup(WidgetToggleGroup* group);

  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class WidgetRegistration;
  friend class WidgetToggleGroup;

  void Set(bool on, bool notify);
  void ShowCheckmark();
  /// Joins the group named by m_GroupObject (the layout may name it before it has its component).
  void JoinGroup();
  void LeaveGroup();

  bool m_IsOn = true;
  ObjectId m_Checkmark = 0;
  ObjectId m_GroupObject = 0;
  WidgetToggleGroup* m_Joined = nullptr;  // the group this toggle is registered with
};

}  // namespace crash
