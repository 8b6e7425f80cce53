#pragma once
// Conversions of enumerations to and from the numbers passed across the native boundary.
// Only the languages cross it; another enumeration has no IntConvertToEnum and fails to link.

#include "platform/framework/Language.h"

namespace crash {

class EnumUtility {
 public:
  template <class E>
  static int EnumConvertToInt(E value) {
    return static_cast<int>(value);
  }

  /// The enumerator with that number; Unspecified for a number none has.
  template <class E>
  static E IntConvertToEnum(int number);
};

template <>
inline Language EnumUtility::IntConvertToEnum<Language>(int number) {
  return LanguageFromNumber(number).value_or(Language::Unspecified);
}

}  // namespace crash
