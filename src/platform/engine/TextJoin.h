#pragma once
// Small text helpers for diagnostics: names in quotes, problem lists on one line.

#include <string>
#include <string_view>
#include <vector>

namespace crash {

/// `text` in double quotes, as messages name files, assets and objects.
inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

/// The parts joined by `separator` ("a; b; c").
inline std::string Join(const std::vector<std::string>& parts, std::string_view separator = "; ") {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

}  // namespace crash
