#pragma once
// The dictionary text: localized strings by key, for any number of languages, as XML:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Dictionaries>
//     <Dictionary Language="English">
//       <String Key="Dialog.ConfirmButton" Value="OK" />
//     </Dictionary>
//     <Dictionary Language="ChineseSimplified"> ... </Dictionary>
//   </Dictionaries>
//
// Language is the name of a Language enumerator. Only the dictionary of the wanted language is
// taken; the others are still checked, so a mistake shows whichever language is played.

#include <map>
#include <string>
#include <string_view>

#include "platform/framework/Language.h"

namespace crash {

using DictionaryStrings = std::map<std::string, std::string, std::less<>>;

/// Adds the strings of `language` to `strings`. False, with `error` set to "line <n>: <problem>",
/// for a text that is not well-formed, has other elements, a missing or unknown attribute, or a key
/// given twice in one dictionary; `strings` is unchanged then.
bool ParseDictionaryText(std::string_view text, Language language, DictionaryStrings& strings, std::string& error);

}  // namespace crash
