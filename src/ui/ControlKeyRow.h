#pragma once
// One row of the controls page: a control's caption and the key it is on, which the player
// clicks to move the control to another key. A component on the row's object, whose key button
// sends it "OnClick"; input scripts find the row as "ControlKey <control>" while it is shown.
// Main thread only.

#include <string>

#include "platform/engine/Component.h"

namespace crash {

class WidgetText;

class ControlKeyRow : public Component {
 public:
  static constexpr const char* kPressableKind = "ControlKey";

  // Layout.
  /// The control, as ControlBindings names it ("Forward").
  std::string action;
  /// The key's name, shown on the button.
  WidgetText* key = nullptr;

  static void Register();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Starts moving the control: the controls form takes the next key pressed.
  void OnClick();
  void ShowKey(const std::string& name);

 private:
  /// The row's key button, what a press lands on.
  const SceneObject& Button() const;
};

}  // namespace crash
