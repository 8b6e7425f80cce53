/*
 * Parses text and binary content into a DataTable of SampleRow and checks the rows, the lookup by
 * id and the exact error messages. ParseText and ParseBinary each start from a fresh table and
 * return it with the outcome, so no case sees rows from another. Row and BinaryTableBuilder
 * produce the binary input, where names are indexes into a string pool. A failure names the line
 * and column for text, or the row and its file position for binary data.
 */
#include "platform/framework/DataTable.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/BinaryTableBuilder.h"
#include "platform/framework/SampleRow.h"

namespace crash {
namespace {
using test::BinaryTableBuilder;
using test::ByteWriter;
using test::SampleRow;

/// Parses `content` into a fresh table; `error` keeps the message of a failure.
struct Parsed {
  DataTable<SampleRow> Table;
  bool Ok = false;
  std::string Error;
};

// The name sets variants of one row type apart and shows up in error messages; an empty name
// stands for the main table.
Parsed ParseText(std::string_view text, std::string name = {}) {
  Parsed parsed{DataTable<SampleRow>(std::move(name)), false, {}};
  parsed.Ok = parsed.Table.Parse(text, DataTableFormat::Text, parsed.Error);
  return parsed;
}

Parsed ParseBinary(const std::string& bytes) {
  Parsed parsed;
  parsed.Ok = parsed.Table.Parse(bytes, DataTableFormat::Binary, parsed.Error);
  return parsed;
}

// Writes the columns in the order SampleRow reads them. The name goes in as an index, so the
// caller has to add enough strings to the builder for it to point at.
ByteWriter Row(std::int32_t id, std::int32_t stringIndex, std::int32_t count, bool enabled, float weight) {
  ByteWriter row;
  row.Varint32(id).Varint32(stringIndex).Varint32(count).Byte(enabled ? 1 : 0).Fixed(weight);
  return row;
}

TEST(DataTableTest, TextRowsAreKeptInFileOrderAndFoundById) {
  const Parsed parsed = ParseText(
      "#\tId\t\tName\tCount\tEnabled\tWeight\r\n"
      "\t7\tseven\tjump\t40\tFalse\t0.8\r\n"
      "\t\"3\"\t\"three\"\t\"a \"\"b\"\"\"\t-2\tTRUE\t1\r\n");
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Table.Count(), 2u);
  const SampleRow* seven = parsed.Table.GetDataRow(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->Name(), "jump");
  EXPECT_EQ(seven->Count(), 40);
  EXPECT_FALSE(seven->Enabled());
  EXPECT_FLOAT_EQ(seven->Weight(), 0.8f);
  const SampleRow* three = parsed.Table.GetDataRow(3);
  ASSERT_NE(three, nullptr);
  // The field arrives as "a ""b""" with its quotes. The whole run of three quotes at the end is
  // dropped, not just one, while the pair in the middle stays as two characters.
  EXPECT_EQ(three->Name(), "a \"\"b");  // only the enclosing quotes go
  EXPECT_TRUE(three->Enabled());
  // The file lists 7 before 3, so this would notice if the rows were sorted by id.
  EXPECT_EQ(parsed.Table.GetAllDataRows()[0].Id(), 7);
  EXPECT_EQ(parsed.Table.GetAllDataRows()[1].Id(), 3);
  EXPECT_EQ(parsed.Table.GetDataRow(8), nullptr);
  EXPECT_FALSE(parsed.Table.HasDataRow(8));
}

TEST(DataTableTest, ExtraTextColumnsAreIgnored) {
  // The weight is the "3" in column 6; the two columns after it are not read and cause no error.
  const Parsed parsed = ParseText("\t1\t\tname\t2\tTrue\t3\tmore\tcolumns\n");
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  EXPECT_EQ(parsed.Table.GetDataRow(1)->Weight(), 3.0f);
}

TEST(DataTableTest, MalformedTextRowsFailTheTableNamingLineAndColumn) {
  struct Case {
    std::string_view Row;
    std::string_view Error;
  };
  // Columns count from 0. The row that ends after "2" has columns 0 to 4, so column 5 is the first
  // one missing. A line of three spaces is not taken as blank: it is a row with one column and
  // fails on the missing id.
  const std::vector<Case> cases = {
      {"\tx\t\tname\t2\tTrue\t3", "line 2: column 1 \"x\" is not a valid int32."},
      {"\t1\t\tname\t2.5\tTrue\t3", "line 2: column 4 \"2.5\" is not a valid int32."},
      {"\t1\t\tname\t2\tyes\t3", "line 2: column 5 \"yes\" is not a valid bool."},
      {"\t1\t\tname\t2\tTrue\t3m", "line 2: column 6 \"3m\" is not a valid float."},
      {"\t1\t\tname\t2", "line 2: column 5 is missing: the row has only 5 column(s)."},
      {"   ", "line 2: column 1 is missing: the row has only 1 column(s)."},
  };
  for (const Case& c : cases) {
    const Parsed parsed = ParseText("#\theader\n" + std::string(c.Row) + "\n\t9\t\tok\t1\tTrue\t1\n");
    EXPECT_FALSE(parsed.Ok) << c.Row;
    EXPECT_EQ(parsed.Error, c.Error) << c.Row;
    EXPECT_EQ(parsed.Table.Count(), 0u) << "a failed table keeps no rows";
  }
}

TEST(DataTableTest, DuplicateIdsFailWithTheTableName) {
  const std::string text = "\t1\t\ta\t1\tTrue\t1\n\t2\t\tb\t1\tTrue\t1\n\t1\t\tc\t1\tTrue\t1\n";
  const Parsed main = ParseText(text);
  EXPECT_FALSE(main.Ok);
  EXPECT_EQ(main.Error, "line 3: Already exist '1' in data table 'DRSample'.");
  const Parsed variant = ParseText(text, "Extra");
  EXPECT_EQ(variant.Error, "line 3: Already exist '1' in data table 'DRSample.Extra'.");
}

TEST(DataTableTest, BinaryRowsReadTheSameColumnsWithAStringPool) {
  // The first row's name index is 1 and the second's is 0, so names that were handed out in row
  // order would come out swapped. The -1 values check that negative numbers survive the
  // variable-length encoding.
  const std::string bytes = BinaryTableBuilder()
                                .Row(Row(300, 1, -1, true, 0.5f))
                                .Row(Row(-1, 0, 40, false, 2.0f))
                                .String("first")
                                .String("second")
                                .Build();
  const Parsed parsed = ParseBinary(bytes);
  ASSERT_TRUE(parsed.Ok) << parsed.Error;
  ASSERT_EQ(parsed.Table.Count(), 2u);
  const SampleRow* row = parsed.Table.GetDataRow(300);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Name(), "second");
  EXPECT_EQ(row->Count(), -1);
  EXPECT_TRUE(row->Enabled());
  EXPECT_EQ(row->Weight(), 0.5f);
  EXPECT_EQ(parsed.Table.GetDataRow(-1)->Name(), "first");
}

TEST(DataTableTest, DamagedBinaryRowsFailNamingTheRow) {
  ByteWriter truncated;
  truncated.Varint32(1).Varint32(0).Varint32(1).Byte(1).Byte(0).Byte(0);  // float cut short
  ByteWriter badIndex = Row(2, 5, 1, true, 1);
  ByteWriter badVarint;
  // Five bytes in a row have the continuation bit set, but a 32-bit number has to end by its fifth
  // byte.
  badVarint.Raw("\x80\x80\x80\x80\x80\x01");
  struct Case {
    ByteWriter Bad;
    std::string_view Expected;
  };
  // The bad row starts at file byte 15: four header bytes, the row count, the first row's length,
  // its 8 bytes of content (6 to 13) and the second row's length at 14. Byte positions later in a
  // message count from the start of the row, so the truncated float begins at byte 4, after four
  // one-byte columns.
  const std::vector<Case> cases = {
      {truncated, "row 1 (file byte 15): Unexpected end of data: 4 byte(s) needed at byte 4, 2 left."},
      {badIndex, "row 1 (file byte 15): string index 5 at byte 1 is out of range: the string pool holds 1 string(s)."},
      {badVarint, "row 1 (file byte 15): 7 bit encoded int is invalid."},
  };
  for (const Case& c : cases) {
    const Parsed parsed = ParseBinary(BinaryTableBuilder().Row(Row(1, 0, 1, true, 1)).Row(c.Bad).String("s").Build());
    EXPECT_FALSE(parsed.Ok);
    EXPECT_EQ(parsed.Error, c.Expected);
  }
  const Parsed duplicate =
      ParseBinary(BinaryTableBuilder().Row(Row(4, 0, 1, true, 1)).Row(Row(4, 0, 1, true, 1)).String("s").Build());
  EXPECT_EQ(duplicate.Error, "row 1 (file byte 15): Already exist '4' in data table 'DRSample'.");
}

TEST(DataTableTest, PoolOffsetOffByOneIsAVerificationFailure) {
  // The offset has to match exactly, so a miss by one fails the table in both directions.
  for (const std::int32_t delta : {-1, 1}) {
    const Parsed parsed = ParseBinary(BinaryTableBuilder().Row(Row(1, 0, 1, true, 1)).String("s").OffsetError(delta).Build());
    EXPECT_FALSE(parsed.Ok);
    EXPECT_EQ(parsed.Error, "Verification failure.") << delta;
  }
}

}  // namespace
}  // namespace crash
