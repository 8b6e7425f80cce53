#pragma once
// UTF-8 checks shared by the table readers: table files and string pools must be valid UTF-8,
// and character columns hold exactly one character.

#include <cstddef>
#include <optional>
#include <string_view>

namespace crash {

class Utf8Text {
 public:
  /// Decodes the character that starts `text`; its byte count goes to `length`. None when the
  /// bytes are not a well-formed UTF-8 sequence (overlong forms and surrogates are refused).
  static std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& length);

  /// Offset of the first byte that is not part of a well-formed sequence, or npos.
  static std::size_t FindInvalid(std::string_view text);

  static bool IsValid(std::string_view text) { return FindInvalid(text) == std::string_view::npos; }
};

}  // namespace crash
