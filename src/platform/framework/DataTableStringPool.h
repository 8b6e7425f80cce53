#pragma once
// The strings of a binary data table; its string columns hold indices into this list.

#include <string>
#include <vector>

namespace crash {

using DataTableStringPool = std::vector<std::string>;

}  // namespace crash
