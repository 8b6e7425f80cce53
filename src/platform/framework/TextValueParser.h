#pragma once
// Parsers for the primitive cell values of text data tables. Each returns none for text that is
// not a value of its type, so the caller can name the cell in its message. Numbers and bools
// may carry surrounding white space; strings and characters are taken as written.

#include <cstdint>
#include <optional>
#include <string_view>

namespace crash {

class TextValueParser {
 public:
  /// "True" or "False" in any letter case.
  static std::optional<bool> ParseBool(std::string_view text);

  /// Decimal integers with an optional sign; out-of-range values are refused.
  template <class Integer>
  static std::optional<Integer> ParseInteger(std::string_view text);

  /// Decimal numbers (optionally with an exponent); infinities, NaN and out-of-range values
  /// are refused.
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);

  /// Exactly one character of at most 16 bits, UTF-8 encoded.
  static std::optional<char16_t> ParseChar(std::string_view text);

  static std::string_view TrimWhiteSpace(std::string_view text);
};

extern template std::optional<std::uint8_t> TextValueParser::ParseInteger(std::string_view);
extern template std::optional<std::int8_t> TextValueParser::ParseInteger(std::string_view);
extern template std::optional<std::int16_t> TextValueParser::ParseInteger(std::string_view);
extern template std::optional<std::uint16_t> TextValueParser::ParseInteger(std::string_view);
extern template std::optional<std::int32_t> TextValueParser::ParseInteger(std::string_view);
extern template std::optional<std::uint32_t> TextValueParser::ParseInteger(std::string_view);
extern template std::optional<std::int64_t> TextValueParser::ParseInteger(std::string_view);
extern template std::optional<std::uint64_t> TextValueParser::ParseInteger(std::string_view);

}  // namespace crash
