/*
 * Converts languages to and from their names and numbers through one table whose positions equal
 * the enumerators' numbers. A new language therefore needs its name at the matching position.
 */
#include "platform/framework/Language.h"

#include <array>

namespace crash {
namespace {

// Indexed by the enumerator's number.
constexpr std::array<std::string_view, 48> kNames = {
    "Unspecified",
    "Afrikaans",
    "Albanian",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "ChineseSimplified",
    "ChineseTraditional",
    "Croatian",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "Georgian",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Macedonian",
    "Norwegian",
    "Polish",
    "PortuguesePortugal",
    "PortugueseBrazil",
    "Romanian",
    "Russian",
    "SerbianCyrillic",
    "SerbianLatin",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
};

}  // namespace

std::string_view LanguageName(Language language) {
  const auto number = static_cast<std::size_t>(language);
  // A negative number becomes a huge one in the cast to size_t, so this one comparison catches
  // both ends and gives "Unspecified".
  return number < kNames.size() ? kNames[number] : kNames[0];
}

std::optional<Language> ParseLanguage(std::string_view name) {
  for (std::size_t number = 0; number < kNames.size(); ++number) {
    // The match is exact, case included: "English" gives 14, "english" gives nothing.
    if (kNames[number] == name) return static_cast<Language>(number);
  }
  return std::nullopt;
}

std::optional<Language> LanguageFromNumber(int number) {
  // Checked while still signed: 47 gives Vietnamese, while 48 and -1 give nothing.
  if (number < 0 || number >= static_cast<int>(kNames.size())) return std::nullopt;
  return static_cast<Language>(number);
}

}  // namespace crash
