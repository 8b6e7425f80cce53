#pragma once
// The description of the build that ships inside the application (a JSON text):
//   {"GameVersion": "1.0.0", "InternalGameVersion": 1, "CheckVersionUrl": "", ...}

#include <optional>
#include <string>
#include <string_view>

namespace crash {

class BuildInfo {
 public:
  std::string GameVersion;
  int InternalGameVersion = 0;
  std::string CheckVersionUrl;
  std::string StandaloneAppUrl;
  std::string IosAppUrl;
  std::string AndroidAppUrl;

  /// The build info of a JSON object text; members missing keep their defaults. Nothing, with
  /// `error` set, for a text that is not a JSON object or a member of the wrong type.
  static std::optional<BuildInfo> Parse(std::string_view text, std::string& error);
};

}  // namespace crash
