#pragma once
// The languages the localization service knows. The numbers are exchanged with the phone's
// native layer, so they never change; new languages go at the end.

#include <optional>
#include <string_view>

namespace crash {

enum class Language : int {
  Unspecified = 0,
  Afrikaans = 1,
  Albanian = 2,
  Arabic = 3,
  Basque = 4,
  Belarusian = 5,
  Bulgarian = 6,
  Catalan = 7,
  ChineseSimplified = 8,
  ChineseTraditional = 9,
  Croatian = 10,
  Czech = 11,
  Danish = 12,
  Dutch = 13,
  English = 14,
  Estonian = 15,
  Faroese = 16,
  Finnish = 17,
  French = 18,
  Georgian = 19,
  German = 20,
  Greek = 21,
  Hebrew = 22,
  Hungarian = 23,
  Icelandic = 24,
  Indonesian = 25,
  Italian = 26,
  Japanese = 27,
  Korean = 28,
  Latvian = 29,
  Lithuanian = 30,
  Macedonian = 31,
  Norwegian = 32,
  Polish = 33,
  PortuguesePortugal = 34,
  PortugueseBrazil = 35,
  Romanian = 36,
  Russian = 37,
  SerbianCyrillic = 38,
  SerbianLatin = 39,
  Slovak = 40,
  Slovenian = 41,
  Spanish = 42,
  Swedish = 43,
  Thai = 44,
  Turkish = 45,
  Ukrainian = 46,
  Vietnamese = 47,
};

/// The enumerator's name ("English", "ChineseSimplified"): the text stored under
/// "Setting.Language" and used in dictionary paths.
std::string_view LanguageName(Language language);

/// The language of that exact name; nothing for any other text.
std::optional<Language> ParseLanguage(std::string_view name);

/// The language with that number; nothing for a number no language has.
std::optional<Language> LanguageFromNumber(int number);

}  // namespace crash
