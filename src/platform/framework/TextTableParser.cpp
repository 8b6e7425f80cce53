#include "platform/framework/TextTableParser.h"

#include <cstdint>
#include <cstring>

#include "platform/framework/Utf8Text.h"

namespace crash {
namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Whether any of the eight bytes of `word` is `byte` (the classic zero-byte test, exact for
/// "any").
bool HasByte(std::uint64_t word, unsigned char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  const std::uint64_t v = word ^ (kOnes * byte);
  return ((v - kOnes) & ~v & kHighBits) != 0;
}

/// Length of the line that starts at `offset`, and where the next line starts.
std::size_t LineEnd(std::string_view text, std::size_t offset, std::size_t& next) {
  // Eight bytes at a time up to the word holding a line end, then a plain scan (find_first_of
  // over a two-character set costs a call per character).
  std::size_t end = offset;
  for (std::uint64_t word; end + sizeof word <= text.size(); end += sizeof word) {
    std::memcpy(&word, text.data() + end, sizeof word);
    if (HasByte(word, '\r') || HasByte(word, '\n')) break;
  }
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  if (end == text.size()) {
    next = text.size();
    return text.size();
  }
  next = end + 1;
  if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  return end;
}

int LineNumberAt(std::string_view text, std::size_t offset) {
  int line = 1;
  std::size_t next = 0;
  for (std::size_t start = 0; start < text.size(); start = next) {
    LineEnd(text, start, next);
    if (next > offset) break;
    ++line;
  }
  return line;
}
}  // namespace

bool TextTableParser::SplitRows(std::string_view text, std::vector<TextTableRow>& rows, std::string& error) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (const std::size_t bad = Utf8Text::FindInvalid(text); bad != std::string_view::npos) {
    error = "line " + std::to_string(LineNumberAt(text, bad)) + ": the text is not valid UTF-8.";
    return false;
  }
  int lineNumber = 1;
  std::size_t next = 0;
  for (std::size_t start = 0; start < text.size(); start = next, ++lineNumber) {
    const std::size_t end = LineEnd(text, start, next);
    const std::string_view line = text.substr(start, end - start);
    if (line.empty() || line.front() == kCommentMark) continue;
    rows.push_back({line, lineNumber});
  }
  return true;
}

void TextTableParser::SplitColumns(std::string_view row, std::vector<std::string_view>& columns) {
  columns.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t end = row.find(kColumnSeparator, start);
    columns.push_back(TrimQuotes(row.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

}  // namespace crash
