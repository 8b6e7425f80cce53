#pragma once
// A layout text in the player's language: sets the text of the WidgetText beside it to the
// localized string of `key` when it first runs ({"type": "LocalizedText", "key": "Menu.Survival"}).
// The layout's own text stays as what the layout shows before then; a key the dictionary lacks
// shows the key itself, with a warning from the localization service. A "{Control}" in the string
// shows the key the control is on (ControlKeyNames), looked up again each time the text shows.

#include <string>

#include "platform/engine/Component.h"

namespace crash {

class LocalizedText : public Component {
 public:
  std::string Key;

  static void Register();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Show();
};

}  // namespace crash
