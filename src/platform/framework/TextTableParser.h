#pragma once
// Splitting of text data tables (UTF-8): rows are lines ended by CR, LF or CR LF; empty lines
// and lines starting with "#" (headers, comments) are skipped; a row's columns are separated by
// tabs and lose their enclosing double quotes. A leading byte-order mark is ignored.

#include <string>
#include <string_view>
#include <vector>

namespace crash {

/// One data row of a text table: a view into the table text, without its line end.
struct TextTableRow {
  std::string_view Text;
  /// 1-based line of the file the row stands on.
  int LineNumber = 0;
};

class TextTableParser {
 public:
  static constexpr char kColumnSeparator = '\t';
  static constexpr char kTrimCharacter = '"';
  static constexpr char kCommentMark = '#';

  /// Appends the data rows of `text` to `rows`. False, with a message naming the line, when the
  /// text is not valid UTF-8.
  static bool SplitRows(std::string_view text, std::vector<TextTableRow>& rows, std::string& error);

  /// Replaces `columns` with the tab-separated columns of `row`, each stripped of double quotes
  /// at both ends. The views point into `row`.
  static void SplitColumns(std::string_view row, std::vector<std::string_view>& columns);

  /// `text` without any double quotes at its two ends. Inline: it runs for every cell.
  static std::string_view TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == kTrimCharacter) text.remove_prefix(1);
    while (!text.empty() && text.back() == kTrimCharacter) text.remove_suffix(1);
    return text;
  }
};

}  // namespace crash
