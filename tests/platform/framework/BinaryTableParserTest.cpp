/*
 * Hands raw bytes of a binary table to BinaryTableParser::Split and checks the rows, the string
 * pool and the error text that come back. Well-formed tables come from BinaryTableBuilder, damaged
 * ones are written byte by byte with ByteWriter. Either way SplitBytes keeps the input alive next
 * to the results, because those only point into it.
 */
#include "platform/framework/BinaryTableParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/BinaryTableBuilder.h"

namespace crash {
namespace {
using test::BinaryTableBuilder;
using test::ByteWriter;

struct Split {
  std::unique_ptr<const std::string> Bytes;  // the rows and the pool are views into them
  bool Ok = false;
  std::vector<BinaryTableRow> Rows;
  DataTableStringPool Pool;
  std::string Error;
};

Split SplitBytes(std::string bytes) {
  Split split;
  // The characters must stay at one address while the result travels out of this function. A short
  // text can sit inside the string object itself and would move with it, so the string gets its
  // own heap allocation.
  split.Bytes = std::make_unique<const std::string>(std::move(bytes));
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(split.Bytes->data()), split.Bytes->size());
  split.Ok = BinaryTableParser::Split(data, split.Rows, split.Pool, split.Error);
  return split;
}

TEST(BinaryTableParserTest, SplitsRowsAndStringPool) {
  ByteWriter a, b;
  a.Raw("abc");
  const Split split = SplitBytes(BinaryTableBuilder().Row(a).Row(b).String("x").String("中文").Build());
  ASSERT_TRUE(split.Ok) << split.Error;
  ASSERT_EQ(split.Rows.size(), 2u);
  EXPECT_EQ(split.Rows[0].Bytes.size(), 3u);
  // The first row's content starts at 6: four bytes of header, one for the row count and one for
  // the row's length.
  EXPECT_EQ(split.Rows[0].Offset, 6u);
  EXPECT_EQ(split.Rows[1].Bytes.size(), 0u);
  EXPECT_EQ(split.Pool, (DataTableStringPool{"x", "中文"}));
}

TEST(BinaryTableParserTest, EmptyTableHasNoRowsAndAnEmptyPool) {
  const Split split = SplitBytes(BinaryTableBuilder().Build());
  ASSERT_TRUE(split.Ok) << split.Error;
  EXPECT_TRUE(split.Rows.empty());
  EXPECT_TRUE(split.Pool.empty());
}

TEST(BinaryTableParserTest, DamagedLayoutsFailWithWhereAndWhat) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::string Expected;
  };
  ByteWriter hugeCount;
  hugeCount.Fixed<std::int32_t>(9).Varint(0x7FFFFFFF);
  ByteWriter negativeCount;
  negativeCount.Fixed<std::int32_t>(9).Varint32(-1);
  ByteWriter longRow;
  longRow.Fixed<std::int32_t>(7).Varint(1).Varint(10).Raw("ab");
  ByteWriter badPoolString;
  badPoolString.Fixed<std::int32_t>(5).Varint(0).Varint(1).Varint(1).Raw("\xFF");
  ByteWriter shortPool;
  shortPool.Fixed<std::int32_t>(5).Varint(0).Varint(2).Varint(1).Raw("a");
  // Byte numbers in the messages count from the start of the file. In "pool cut short" the header
  // fills bytes 0 to 3, the row count is byte 4, the pool count 2 is byte 5, and the only entry
  // takes bytes 6 and 7, so reading entry 1 fails at byte 8.
  const std::vector<Case> cases = {
      {"empty file", "", "header: Unexpected end of data: 4 byte(s) needed at byte 0, 0 left."},
      {"huge row count", {hugeCount.Bytes().begin(), hugeCount.Bytes().end()},
       "header: row count 2147483647 at byte 4 exceeds the 0 byte(s) that follow."},
      {"negative row count", {negativeCount.Bytes().begin(), negativeCount.Bytes().end()},
       "header: row count -1 at byte 4 exceeds the 0 byte(s) that follow."},
      {"row past the end", {longRow.Bytes().begin(), longRow.Bytes().end()},
       "row 0: row length 10 at byte 5 exceeds the 2 byte(s) that follow."},
      {"pool text not UTF-8", {badPoolString.Bytes().begin(), badPoolString.Bytes().end()},
       "string pool entry 0: the text is not valid UTF-8."},
      {"pool cut short", {shortPool.Bytes().begin(), shortPool.Bytes().end()},
       "string pool entry 1: Unexpected end of data: 1 byte(s) needed at byte 8, 0 left."},
  };
  for (const Case& c : cases) {
    const Split split = SplitBytes(c.Bytes);
    EXPECT_FALSE(split.Ok) << c.Name;
    EXPECT_EQ(split.Error, c.Expected) << c.Name;
  }
}

}  // namespace
}  // namespace crash
