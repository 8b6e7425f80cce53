/*
 * Turns an AppPlatform into text; a value outside the enumerators, say 7, becomes "7".
 */
#include "ads/AppPlatform.h"

namespace crash {

std::string AppPlatformName(AppPlatform platform) {
  switch (platform) {
    case AppPlatform::Pc: return "Pc";
    case AppPlatform::Android: return "Android";
    case AppPlatform::Ios: return "Ios";
  }
  return std::to_string(static_cast<std::int32_t>(platform));
}

}  // namespace crash
