// libFuzzer target for the ride recording reader (ReplayFuzzInput.h says what it checks): a
// replay file is something a player copies around, so no bytes may crash or hang the game.
//
// Build: cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCRASHLINE_FUZZ=ON
//        cmake --build build-fuzz --target replay_fuzz
// Run:   build-fuzz/fuzz/replay_fuzz fuzz/corpus/replay -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ReplayFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!crash::fuzz::RideInputBehaves(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
