// libFuzzer target for the binary data-table parser (see DataTableFuzzInput.h for what it checks).
// Run through tools/fuzz.sh, or: build-fuzz/fuzz/datatable_binary_fuzz fuzz/corpus/datatable_binary

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataTableFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!crash::fuzz::BinaryTableBehaves(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
