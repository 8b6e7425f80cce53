#pragma once
// Line and column splitting of the tab-separated text assets.

#include <functional>
#include <string_view>
#include <vector>

namespace crash {

/// Calls `visit(lineNumber, content)` for each line that is neither blank nor a "#" comment,
/// lines numbered from 1, without the line end ("\n" or "\r\n") and without a leading UTF-8
/// byte-order mark. Stops early when `visit` returns false.
void ForEachDataLine(std::string_view text, const std::function<bool(int, std::string_view)>& visit);

/// The tab-separated columns of a line, each without surrounding double quotes.
std::vector<std::string_view> SplitColumns(std::string_view line);

}  // namespace crash
