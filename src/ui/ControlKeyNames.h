#pragma once
// The keys the player's controls are on, as the player reads them. Hints and key lists in the
// dictionary name a control as "{Forward}"; Fill puts in the key the input layer's key map has
// it on now (so a control moved on the controls page shows its new key), named in the player's
// language where the dictionary has "Key.<key>" ("Key.Space" → "空格"). Main thread only.

#include <string>
#include <string_view>

namespace crash {

class Input;

class ControlKeyNames {
 public:
  /// `key` as the player reads it: the dictionary's "Key.<key>", else the key's own name.
  static std::string Shown(std::string_view key);
  /// `text` with every "{Control}" of ControlBindings' controls replaced by its shown key.
  static std::string Fill(std::string text, const Input& input);
};

}  // namespace crash
