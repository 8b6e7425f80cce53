#pragma once
// The strings of a binary data table; its string columns hold indices into this list. Views into
// the table file's bytes, which outlive the parse that reads them.

#include <string_view>
#include <vector>

namespace crash {

using DataTableStringPool = std::vector<std::string_view>;

}  // namespace crash
