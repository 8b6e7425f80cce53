#pragma once
// The text of the settings file: one JSON object whose members are the settings, each a bool,
// an integer, a number, a string or an object, e.g. {"NewestLevel": 3, "Bike": true}.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace crash {

/// Deeper nesting than this is refused: no setting needs it, and it bounds the recursion of
/// everything that walks a parsed document.
inline constexpr int kMaxSettingsNesting = 32;

struct SettingsParseResult {
  bool Ok = false;
  nlohmann::json Values = nlohmann::json::object();  // the settings when Ok, else empty
  std::string Problem;                               // what is wrong when not Ok, with its place
};

/// Parses the file text. Never throws; any text that is not a JSON object within the nesting
/// limit is refused with a problem description.
SettingsParseResult ParseSettingsText(std::string_view text);

/// The file text for the settings (an object). Never throws: strings that are not valid UTF-8
/// have the bad bytes replaced.
std::string FormatSettingsText(const nlohmann::json& values);

}  // namespace crash
