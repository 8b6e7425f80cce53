#pragma once
// The distribution channel that operates a build; only the start-up log reports it.

#include <cstdint>
#include <string>

namespace crash {

enum class GamePlatform : std::int32_t {
  Hw = 100,
  HwOverseas = 101,
  Oppo = 102,
  Vivo = 103,
  Google = 104,
  Toutiao = 105,
  Xm = 106,
  Mz = 107,
  HwQg = 108,
  OppoQg = 109,
  VivoQg = 110,
  Qq = 111,
  Wx = 112,
  Bilibili = 113,
  Zfb = 114,
  BdQg = 115,
  TtoQg = 116,
  W4399 = 117,
};

/// The enumerator's name ("Hw"), or the number for a value that has none.
std::string GamePlatformName(GamePlatform platform);

}  // namespace crash
