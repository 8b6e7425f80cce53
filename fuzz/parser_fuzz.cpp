// The libFuzzer entry of every parser target: CRASHLINE_FUZZ_CHECK names the check of
// ParserFuzzInput.h the target runs, so each target holds only the parser it exercises.
// Run through tools/fuzz.sh, or e.g.: build-fuzz/fuzz/scene_file_fuzz fuzz/corpus/scene_file

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ParserFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!crash::fuzz::CRASHLINE_FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
