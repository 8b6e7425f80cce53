/*
 * Walks a text buffer line by line and cuts a line at its tabs without copying: lines and columns
 * are views into the caller's buffer, which must outlive them.
 */
#include "platform/framework/TextLines.h"

namespace crash {
namespace {

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string_view TrimQuotes(std::string_view column) {
  while (!column.empty() && column.front() == '"') column.remove_prefix(1);
  while (!column.empty() && column.back() == '"') column.remove_suffix(1);
  return column;
}

}  // namespace

void ForEachDataLine(std::string_view text, const std::function<bool(int, std::string_view)>& visit) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The blank test is true for an empty line too, so front() is not reached on one.
    if (IsBlank(line) || line.front() == '#') continue;
    if (!visit(number, line)) return;
  }
}

std::vector<std::string_view> SplitColumns(std::string_view line) {
  std::vector<std::string_view> columns;
  while (true) {
    const std::size_t tab = line.find('\t');
    columns.push_back(TrimQuotes(line.substr(0, tab)));
    if (tab == std::string_view::npos) return columns;
    // A tab at the end leaves an empty rest, which the next pass adds as an empty last column:
    // "a\t" gives "a" and "".
    line.remove_prefix(tab + 1);
  }
}

}  // namespace crash
