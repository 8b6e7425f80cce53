/*
 * Turns settings text into a JSON object and back. Parsing measures the nesting with a flat scan
 * before it builds any document, so text that is too deep is turned away early; a parser exception
 * or a top level of another type also ends up in Problem, with Ok left false.
 */
#include "platform/framework/SettingsFile.h"

#include <algorithm>

namespace crash {
namespace {

/// The deepest nesting of arrays and objects, counted outside strings, stopping once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    // Brackets inside strings do not count, and a backslash shields the character after it:
    // {"a":"\"[["} has depth 1.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if ((c == ']' || c == '}') && depth > 0) --depth;
    if (deepest > limit) break;
  }
  return deepest;
}

}  // namespace

SettingsParseResult ParseSettingsText(std::string_view text) {
  SettingsParseResult result;
  if (NestingDepth(text, kMaxSettingsNesting) > kMaxSettingsNesting) {
    result.Problem = "nested deeper than " + std::to_string(kMaxSettingsNesting) + " levels";
    return result;
  }
  try {
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end());
    if (!parsed.is_object()) {
      result.Problem = std::string("the top level is a ") + parsed.type_name() + ", not an object";
      return result;
    }
    result.Values = std::move(parsed);
    result.Ok = true;
  } catch (const nlohmann::json::exception& e) {
    result.Problem = e.what();
  }
  return result;
}

std::string FormatSettingsText(const nlohmann::json& values) {
  // The false keeps non-ASCII characters as they are instead of escaping them.
  return values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace crash
