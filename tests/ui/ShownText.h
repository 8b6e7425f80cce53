#pragma once
// What the texts tests read in a shown string: its characters, and whether it holds Chinese or
// Korean letters (a text in one of the game's Asian languages); and the texts meant to be so in
// every language.

#include <set>
#include <string>
#include <string_view>

namespace crash::test {

inline std::u32string Codepoints(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (utf8[i + k] & 0x3F);
    out.push_back(c);
    i += length;
  }
  return out;
}

/// The settings form's language choices, written in their own language whatever the current one.
inline const std::set<std::string, std::less<>> kOwnLanguageNames = {"简体中文", "繁體中文", "한국어"};

inline bool IsHan(char32_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }
inline bool IsHangul(char32_t c) { return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F); }

inline bool HasHan(std::string_view utf8) {
  for (char32_t c : Codepoints(utf8))
    if (IsHan(c)) return true;
  return false;
}
inline bool HasHangul(std::string_view utf8) {
  for (char32_t c : Codepoints(utf8))
    if (IsHangul(c)) return true;
  return false;
}

}  // namespace crash::test
