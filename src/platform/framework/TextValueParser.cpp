/*
 * Turns the text of one cell into a bool, a number or a single UTF-16 unit, or into none. Integers
 * and floating-point numbers share one path: NumberBody trims the text and drops a plus sign, then
 * FromChars converts the rest and insists that all of it was used. Since std::from_chars does the
 * conversion, the result does not depend on the locale.
 */
#include "platform/framework/TextValueParser.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/framework/Utf8Text.h"

namespace crash {
namespace {
// Compares plain char values, so the bytes of a multi-byte UTF-8 character never match and the
// locale plays no part, unlike with std::isspace.
constexpr bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

constexpr char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

/// Trims white space and a leading "+", which std::from_chars does not take. A "+" must be
/// followed by a digit or a point, so "+-1" stays malformed.
std::optional<std::string_view> NumberBody(std::string_view text) {
  text = TextValueParser::TrimWhiteSpace(text);
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  return text;
}

template <class Number>
std::optional<Number> FromChars(std::string_view text) {
  const auto body = NumberBody(text);
  if (!body) return std::nullopt;
  Number value{};
  const char* end = body->data() + body->size();
  const auto [ptr, error] = std::from_chars(body->data(), end, value);
  // from_chars reports success even when it stops early: "12a" gives 12 with ptr at the "a", so
  // the end check is what refuses it. A value out of range, such as "300" for std::uint8_t, sets
  // error instead.
  if (error != std::errc{} || ptr != end) return std::nullopt;
  if constexpr (std::is_floating_point_v<Number>) {
    // from_chars accepts "inf" and "nan" as floating-point input, so they have to be refused here.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}
}  // namespace

std::string_view TextValueParser::TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<bool> TextValueParser::ParseBool(std::string_view text) {
  text = TrimWhiteSpace(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

template <class Integer>
std::optional<Integer> TextValueParser::ParseInteger(std::string_view text) {
  return FromChars<Integer>(text);
}

std::optional<float> TextValueParser::ParseFloat(std::string_view text) { return FromChars<float>(text); }

std::optional<double> TextValueParser::ParseDouble(std::string_view text) { return FromChars<double>(text); }

std::optional<char16_t> TextValueParser::ParseChar(std::string_view text) {
  std::size_t length = 0;
  const auto value = Utf8Text::DecodeOne(text, length);
  // A character above 0xFFFF would need two UTF-16 units and cannot fit the single char16_t
  // returned.
  if (!value || length != text.size() || *value > 0xFFFF) return std::nullopt;
  return static_cast<char16_t>(*value);
}

// The template's body is visible in this file only, so another integer type needs a line here and
// a matching extern line in the header, or its callers will not link.
template std::optional<std::uint8_t> TextValueParser::ParseInteger(std::string_view);
template std::optional<std::int8_t> TextValueParser::ParseInteger(std::string_view);
template std::optional<std::int16_t> TextValueParser::ParseInteger(std::string_view);
template std::optional<std::uint16_t> TextValueParser::ParseInteger(std::string_view);
template std::optional<std::int32_t> TextValueParser::ParseInteger(std::string_view);
template std::optional<std::uint32_t> TextValueParser::ParseInteger(std::string_view);
template std::optional<std::int64_t> TextValueParser::ParseInteger(std::string_view);
template std::optional<std::uint64_t> TextValueParser::ParseInteger(std::string_view);

}  // namespace crash
