/*
 * Maps a channel value to its name by its distance from Hw, so kNames has to follow the enum's
 * order without gaps.
 */
#include "ads/GamePlatform.h"

#include <array>
#include <string_view>

namespace crash {
namespace {

// In the order of the values, from Hw (100) on.
constexpr std::array<std::string_view, 18> kNames = {
    "Hw",     "HwOverseas", "Oppo", "Vivo", "Google",   "Toutiao", "Xm",   "Mz",    "HwQg",
    "OppoQg", "VivoQg",     "Qq",   "Wx",   "Bilibili", "Zfb",     "BdQg", "TtoQg", "W4399"};

}  // namespace

std::string GamePlatformName(GamePlatform platform) {
  const auto value = static_cast<std::int32_t>(platform);
  const std::int32_t index = value - static_cast<std::int32_t>(GamePlatform::Hw);
  // Oppo (102) gives index 2 and "Oppo"; 99 gives -1 and 118 gives 18, so both come back as
  // digits.
  if (index >= 0 && index < static_cast<std::int32_t>(kNames.size())) return std::string(kNames[index]);
  return std::to_string(value);
}

}  // namespace crash
