#pragma once
// The platform a build is published for.

#include <cstdint>
#include <string>

namespace crash {

enum class AppPlatform : std::int32_t {
  Pc = 0,
  Android = 1,
  Ios = 2,
};

/// The enumerator's name ("Android"), or the number for a value that has none.
std::string AppPlatformName(AppPlatform platform);

}  // namespace crash
