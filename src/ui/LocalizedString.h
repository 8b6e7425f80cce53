#pragma once
// The player's language for texts the forms write themselves (a level card's number, the lose
// form's title): the dictionary's string of a key, with "{0}" in it replaced by a value. Before
// the game's services exist (a form built outside a running game) the key itself shows, as for a
// key the dictionary lacks. Main thread only.

#include <string>
#include <string_view>

namespace crash {

class LocalizedString {
 public:
  static std::string Get(std::string_view key);
  /// The string of `key` with its "{0}" replaced by `value` ("第 {0} 关" → "第 3 关").
  static std::string Format(std::string_view key, std::string_view value);
};

}  // namespace crash
