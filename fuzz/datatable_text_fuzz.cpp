// libFuzzer target for the text data-table parser (see DataTableFuzzInput.h for what it checks).
// Run through tools/fuzz.sh, or: build-fuzz/fuzz/datatable_text_fuzz fuzz/corpus/datatable_text

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataTableFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!crash::fuzz::TextTableBehaves(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
