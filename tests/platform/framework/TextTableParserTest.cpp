/*
 * Checks how tab-separated text is cut into numbered data rows and how one row is cut into
 * columns. Splitting into rows drops comments and blank lines but keeps counting them, or refuses
 * the whole text with an error that names the line. Splitting into columns works on a single row
 * by itself, so its cases need no line data.
 */
#include "platform/framework/TextTableParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crash {
namespace {

// Holds the parse to success and puts the parser's error in the failure message, so tests of valid
// text can look at the rows alone.
std::vector<TextTableRow> Rows(std::string_view text) {
  std::vector<TextTableRow> rows;
  std::string error;
  EXPECT_TRUE(TextTableParser::SplitRows(text, rows, error)) << error;
  return rows;
}

TEST(TextTableParserTest, YieldsExactlyTheDataRowsWithTheirLines) {
  const std::string text =
      "#\tTitle\r\n"
      "#\tId\t\tAssetName\r\n"
      "\r\n"
      "\t1\tfirst\ta\r\n"
      "\r\n"
      "\r\n"
      "\t2\tsecond\tb\n"
      "\t3\tthird\tc\r"
      "\t4\tlast, no line end\td";
  const std::vector<TextTableRow> rows = Rows(text);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].Text, "\t1\tfirst\ta");
  EXPECT_EQ(rows[0].LineNumber, 4);
  EXPECT_EQ(rows[1].Text, "\t2\tsecond\tb");
  EXPECT_EQ(rows[1].LineNumber, 7);
  EXPECT_EQ(rows[2].LineNumber, 8);
  EXPECT_EQ(rows[3].Text, "\t4\tlast, no line end\td");
  EXPECT_EQ(rows[3].LineNumber, 9);
}

TEST(TextTableParserTest, OnlyALeadingHashMakesAComment) {
  const std::vector<TextTableRow> rows = Rows("#comment\n \t#not a comment\n\t#\tx\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Text, " \t#not a comment");
  EXPECT_EQ(rows[1].Text, "\t#\tx");
}

TEST(TextTableParserTest, IgnoresAByteOrderMark) {
  // Were the mark left in place, the hash would not come first and the header would count as a
  // row.
  const std::vector<TextTableRow> rows = Rows("\xEF\xBB\xBF#\theader\n\t1\t\tx\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].LineNumber, 2);
}

TEST(TextTableParserTest, RefusesInvalidUtf8NamingTheLine) {
  std::vector<TextTableRow> rows;
  std::string error;
  EXPECT_FALSE(TextTableParser::SplitRows("#\th\r\n\t1\t\tok\r\n\t2\t\tbad\xFF\n", rows, error));
  EXPECT_EQ(error, "line 3: the text is not valid UTF-8.");
}

TEST(TextTableParserTest, FindsLineEndsAndBadBytesAtEveryOffset) {
  // Lines and runs are scanned a word at a time: every position in and across a word counts.
  for (std::size_t length = 0; length < 20; ++length) {
    for (const std::string_view end : {"\n", "\r", "\r\n"}) {
      const std::string first = "\t" + std::string(length, 'a');
      const std::string text = first + std::string(end) + "\t下一检查点" + std::string(end);
      const std::vector<TextTableRow> rows = Rows(text);
      ASSERT_EQ(rows.size(), 2u) << length;
      EXPECT_EQ(rows[0].Text, first);
      EXPECT_EQ(rows[1].Text, "\t下一检查点");
      EXPECT_EQ(rows[1].LineNumber, 2);
    }
    std::vector<TextTableRow> rows;
    std::string error;
    // A lone continuation byte, shifted through the same offsets as the line ends above.
    EXPECT_FALSE(TextTableParser::SplitRows("\t1\n\t" + std::string(length, 'b') + "\x80", rows, error)) << length;
    EXPECT_EQ(error, "line 2: the text is not valid UTF-8.");
  }
}

TEST(TextTableParserTest, SplitsAtTabsAndStripsEnclosingQuotes) {
  struct Case {
    std::string_view Row;
    std::vector<std::string_view> Columns;
  };
  // Enclosing quotes all go, not just one pair: four quotes in a row leave an empty column, while
  // doubled quotes inside the text stay doubled.
  const std::vector<Case> cases = {
      {"\t1\tdesc\tjump", {"", "1", "desc", "jump"}},
      {"\"\"\t\"1\"\t\"a \"\"quoted\"\" word\"", {"", "1", "a \"\"quoted\"\" word"}},
      {"\t\t", {"", "", ""}},
      {"\"\"\"\"", {""}},
      {"  padded  ", {"  padded  "}},
  };
  std::vector<std::string_view> columns;
  for (const Case& c : cases) {
    TextTableParser::SplitColumns(c.Row, columns);
    EXPECT_EQ(columns, c.Columns) << c.Row;
  }
}

}  // namespace
}  // namespace crash
