#pragma once
// Which keyboard key plays each of the game's controls, and which gamepad keys play them too.
// Gameplay reads every control by its default key ("W" to pedal, "Space" to jump, "Left Shift"
// to speed up); a player who moves a control to another key changes the input layer's key map,
// never the code that reads it. A key plays one control at most: binding a key already in use
// is refused, and so is a reserved key (Esc and Enter work the forms, the arrows drive beside
// W A S D). Stored in the settings file, one "Setting.Key.<control>" per control moved off its
// default; a stored key that is reserved, already taken or empty is reported and left out.
// The gamepad's buttons are fixed: each stands for the controls of the table in
// ControlBindings.cpp and for itself (the forms read "Pad A" and the d-pad).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Input.h"

namespace crash {

class SettingStore;

struct ControlAction {
  std::string_view Name;           // "Forward"; its settings key is "Setting.Key.Forward"
  std::string_view DictionaryKey;  // its caption in the player's language
  std::string_view DefaultKey;     // the game key gameplay reads
};

class ControlBindings {
 public:
  enum class BindResult { Bound, InUse, Reserved, UnknownAction };

  static std::span<const ControlAction> Actions();
  static bool IsReserved(std::string_view key);
  static std::string SettingKey(std::string_view action);

  /// Every control on its default key.
  ControlBindings();
  /// The bindings stored in `settings`; what cannot be used is logged and left at its default.
  static ControlBindings Load(const SettingStore& settings);
  /// The bindings a key map of KeyMap() plays (an empty map: every control on its default key).
  static ControlBindings FromKeyMap(const Input::KeyMap& map);
  /// Writes the moved controls (and removes the keys of the others); does not save the file.
  void Store(SettingStore& settings) const;

  const std::string& KeyOf(std::string_view action) const;
  /// The control playing `key`, or empty.
  std::string_view ActionOn(std::string_view key) const;
  /// Moves `action` to `key`, unless that is reserved or plays another control.
  BindResult Bind(std::string_view action, std::string_view key);
  void ResetToDefaults();

  /// The input layer's key map for these bindings and the gamepad.
  Input::KeyMap KeyMap() const;

 private:
  std::vector<std::string> m_Keys;  // by the index of Actions()
};

}  // namespace crash
