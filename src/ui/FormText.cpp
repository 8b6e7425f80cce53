/*
 * Formats floats with std::to_chars, whose output does not depend on the locale.
 */
#include "ui/FormText.h"

#include <charconv>

namespace crash {

std::string FormText::Number(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace crash
