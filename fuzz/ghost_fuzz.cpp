// libFuzzer target for the ghost file reader (GhostFuzzInput.h says what it checks): a ghost
// sits in the save folder beside the best ride, where a player may copy or damage it.
//
// Build: cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCRASHLINE_FUZZ=ON
//        cmake --build build-fuzz --target ghost_fuzz
// Run:   build-fuzz/fuzz/ghost_fuzz fuzz/corpus/ghost -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "GhostFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!crash::fuzz::GhostInputBehaves(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
