// libFuzzer target for the settings file parser. Whatever bytes the file holds, parsing must not
// crash, must explain every refusal, and anything it accepts must save and read back unchanged
// (otherwise a save would quietly alter the player's progress).
//
// Build: cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCRASHLINE_FUZZ=ON
//        cmake --build build-fuzz --target settings_fuzz
// Run:   build-fuzz/fuzz/settings_fuzz fuzz/corpus/settings -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/SettingsFile.h"

namespace crash {

/// True when the text is refused with a reason, or accepted as an object that round-trips
/// through the saved form.
inline bool SettingsTextBehaves(std::string_view text) {
  const SettingsParseResult parsed = ParseSettingsText(text);
  if (!parsed.Ok) return !parsed.Problem.empty() && parsed.Values.empty();
  if (!parsed.Values.is_object()) return false;
  const SettingsParseResult reread = ParseSettingsText(FormatSettingsText(parsed.Values));
  return reread.Ok && reread.Values == parsed.Values;
}

}  // namespace crash

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!crash::SettingsTextBehaves(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
