/*
 * Reads DRTest rows from tab-separated text and from the binary encoding and checks that both give
 * the same values. kTextRow and BinaryRow encode one reference row, and ExpectReferenceRow holds
 * the values it must yield, so the three have to change together. Bad rows are made from the good
 * ones, by swapping a text column or damaging the binary date, and their error messages are
 * checked. The last test loads a pair of table files through DataTableService and compares them
 * row by row, with floating-point values compared by their bits.
 */
#include "data/DRTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "platform/framework/BinaryTableBuilder.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/DataTableService.h"

namespace crash {
namespace {
using test::BinaryTableBuilder;
using test::ByteWriter;

// One row of every value type, in text (column 8 is never read) and as its binary encoding.
constexpr std::string_view kTextRow =
    "\t7\tdesc\tTrue\t200\t中\t1,2,3,255\t0.5, 0.25, 1, 1\tunread\t2001-02-03 04:05:06.5\t-1.50\t0.1\t0.8\t-300"
    "\t-5000000000\t0,0,0,1\t1,2,3,4\t-100\t-30000\ttext\t4000000000\t18446744073709551615\t65535\t1,2\t1,2,3"
    "\t1,2,3,4";
// A tick is 100 nanoseconds counted from 0001-01-01, so the last half second is 5000000 ticks.
constexpr std::int64_t kTicks = 631167699065000000;  // 2001-02-03 04:05:06.5

// The fields follow the order of the text columns, but the description and the unread column 8
// have no bytes here. A field out of place would shift everything after it.
std::string BinaryRow() {
  ByteWriter row;
  row.Varint32(7).Byte(1).Byte(200).Raw("中");
  row.Byte(1).Byte(2).Byte(3).Byte(255);
  row.Fixed(0.5f).Fixed(0.25f).Fixed(1.0f).Fixed(1.0f);
  row.Fixed(kTicks);
  // The decimal -1.50 is stored as the integer 150 in three 32-bit parts, lowest first, then a
  // flags word: 0x80020000 has the sign in its top bit and a scale of 2 in bits 16 to 23, so 150 /
  // 100 is negated.
  row.Fixed<std::uint32_t>(150).Fixed<std::uint32_t>(0).Fixed<std::uint32_t>(0).Fixed<std::uint32_t>(0x80020000);
  row.Fixed(0.1).Fixed(0.8f).Varint32(-300).Varint64(-5000000000);
  row.Fixed(0.0f).Fixed(0.0f).Fixed(0.0f).Fixed(1.0f);
  row.Fixed(1.0f).Fixed(2.0f).Fixed(3.0f).Fixed(4.0f);
  // The closing 0 is the string column: an index into the table's strings, where the builder puts
  // "text" first.
  row.Byte(static_cast<std::uint8_t>(-100)).Fixed<std::int16_t>(-30000).Varint32(0);
  row.Varint(4000000000u).Varint(18446744073709551615ull).Fixed<std::uint16_t>(65535);
  row.Fixed(1.0f).Fixed(2.0f);
  row.Fixed(1.0f).Fixed(2.0f).Fixed(3.0f);
  row.Fixed(1.0f).Fixed(2.0f).Fixed(3.0f).Fixed(4.0f);
  return BinaryTableBuilder().Row(row).String("text").Build();
}

/// The reference text row with one column replaced.
std::string WithColumn(std::size_t index, std::string_view value) {
  std::string row;
  std::size_t column = 0;
  // Column 0 is the empty text before the leading tab, so the id is column 1. At the last column
  // `tab` is npos and substr cuts the overlong count at the end of the row. An index beyond the
  // last column leaves the row unchanged.
  for (std::size_t start = 0;; ++column) {
    const std::size_t tab = kTextRow.find('\t', start);
    if (column > 0) row += '\t';
    row += column == index ? value : kTextRow.substr(start, tab - start);
    if (tab == std::string_view::npos) return row;
    start = tab + 1;
  }
}

void ExpectReferenceRow(const DRTest& row) {
  EXPECT_EQ(row.Id(), 7);
  EXPECT_TRUE(row.BoolValue());
  EXPECT_EQ(row.ByteValue(), 200);
  EXPECT_EQ(row.CharValue(), u'中');
  // The extra parentheses stop the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(row.Color32Value(), (tables::Color32{1, 2, 3, 255}));
  EXPECT_EQ(row.ColorValue(), (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(row.DateTimeValue().Ticks, kTicks);
  EXPECT_EQ(row.DecimalValue(), (Decimal{150, 0, 0, 0x80020000}));
  EXPECT_EQ(row.DoubleValue(), 0.1);
  EXPECT_EQ(row.FloatValue(), 0.8f);
  EXPECT_EQ(row.IntValue(), -300);
  EXPECT_EQ(row.LongValue(), -5000000000);
  const Quat q = row.QuaternionValue();
  EXPECT_EQ((Vec4{q.x, q.y, q.z, q.w}.Xyz()), (Vec3{0, 0, 0}));
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_EQ(row.RectValue(), (tables::Rect{1, 2, 3, 4}));
  EXPECT_EQ(row.SByteValue(), -100);
  EXPECT_EQ(row.ShortValue(), -30000);
  EXPECT_EQ(row.StringValue(), "text");
  EXPECT_EQ(row.UIntValue(), 4000000000u);
  EXPECT_EQ(row.ULongValue(), 18446744073709551615ull);
  EXPECT_EQ(row.UShortValue(), 65535);
  EXPECT_EQ(row.Vector2Value(), (Vec2{1, 2}));
  EXPECT_EQ(row.Vector3Value(), (Vec3{1, 2, 3}));
  const Vec4 v4 = row.Vector4Value();
  EXPECT_EQ((Vec3{v4.x, v4.y, v4.z}), (Vec3{1, 2, 3}));
  EXPECT_EQ(v4.w, 4.0f);
}

TEST(DRTestTest, TextAndBinaryRowsHoldTheSameValues) {
  for (const DataTableFormat format : {DataTableFormat::Text, DataTableFormat::Binary}) {
    DataTable<DRTest> table;
    std::string error;
    const std::string content = format == DataTableFormat::Text ? std::string(kTextRow) : BinaryRow();
    ASSERT_TRUE(table.Parse(content, format, error)) << error;
    // This must be an ASSERT because the next line reads row 0.
    ASSERT_EQ(table.Count(), 1u);
    ExpectReferenceRow(table.GetAllDataRows()[0]);
  }
}

TEST(DRTestTest, BadCompositeAndDateValuesNameTheirColumn) {
  struct Case {
    std::size_t Column;
    std::string_view Value;
    std::string_view Type;
  };
  // The values fail in different ways: too few parts, 256 for a byte, letters for numbers, a day
  // February lacks, a fifth part for a quaternion and the wrong separator.
  const std::vector<Case> cases = {
      {6, "1,2,3", "Color32"},     {6, "1,2,3,256", "Color32"}, {7, "a,b,c,d", "Color"},
      {9, "2001-02-30", "DateTime"}, {15, "0,0,0,1,0", "Quaternion"}, {23, "1;2", "Vector2"},
  };
  for (const Case& c : cases) {
    const std::string row = WithColumn(c.Column, c.Value);

    DataTable<DRTest> table;
    std::string error;
    EXPECT_FALSE(table.Parse(row, DataTableFormat::Text, error)) << c.Value;
    EXPECT_EQ(error, "line 1: column " + std::to_string(c.Column) + " \"" + std::string(c.Value) +
                         "\" is not a valid " + std::string(c.Type) + ".");
  }
}

TEST(DRTestTest, BinaryDateOutsideTheCalendarFails) {
  std::string bytes = BinaryRow();
  // The date is found by searching for the in-memory bytes of kTicks, which relies on the machine
  // storing integers in the same byte order as the file.
  const std::size_t ticksAt = bytes.find(std::string_view(reinterpret_cast<const char*>(&kTicks), sizeof kTicks));
  ASSERT_NE(ticksAt, std::string::npos);
  // The lowest byte comes first, so offset 7 is the highest one and 0x80 there sets the sign. The
  // row keeps its length, so only the date is wrong.
  bytes[ticksAt + 7] = static_cast<char>(0x80);  // the sign bit: a negative tick count
  DataTable<DRTest> table;
  std::string error;
  EXPECT_FALSE(table.Parse(bytes, DataTableFormat::Binary, error));
  EXPECT_NE(error.find("outside 0001-01-01 to 9999-12-31"), std::string::npos) << error;
}

/// Every float of a row as its bits, so -0 and 0 (or two NaNs) are told apart.
std::vector<std::uint32_t> FloatBits(const DRTest& row) {
  const Color c = row.ColorValue();
  const Quat q = row.QuaternionValue();
  const tables::Rect r = row.RectValue();
  const Vec2 v2 = row.Vector2Value();
  const Vec3 v3 = row.Vector3Value();
  const Vec4 v4 = row.Vector4Value();
  std::vector<std::uint32_t> bits;
  // The order is the same for both rows, so the index of a mismatch tells the field: 0 to 3 are
  // the colour and 4 is FloatValue.
  for (const float f : {c.r, c.g, c.b, c.a, row.FloatValue(), q.x, q.y, q.z, q.w, r.x, r.y, r.width, r.height, v2.x,
                        v2.y, v3.x, v3.y, v3.z, v4.x, v4.y, v4.z, v4.w}) {
    bits.push_back(std::bit_cast<std::uint32_t>(f));
  }
  return bits;
}

void ExpectSameRow(const DRTest& a, const DRTest& b) {
  EXPECT_EQ(a.Id(), b.Id());
  EXPECT_EQ(a.BoolValue(), b.BoolValue());
  EXPECT_EQ(a.ByteValue(), b.ByteValue());
  EXPECT_EQ(a.CharValue(), b.CharValue());
  EXPECT_EQ(a.Color32Value(), b.Color32Value());
  EXPECT_EQ(a.DateTimeValue(), b.DateTimeValue());
  EXPECT_EQ(a.DecimalValue(), b.DecimalValue());
  // Comparing with == would accept -0 for 0 and reject two identical NaNs.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.DoubleValue()), std::bit_cast<std::uint64_t>(b.DoubleValue()));
  EXPECT_EQ(a.IntValue(), b.IntValue());
  EXPECT_EQ(a.LongValue(), b.LongValue());
  EXPECT_EQ(a.SByteValue(), b.SByteValue());
  EXPECT_EQ(a.ShortValue(), b.ShortValue());
  EXPECT_EQ(a.StringValue(), b.StringValue());
  EXPECT_EQ(a.UIntValue(), b.UIntValue());
  EXPECT_EQ(a.ULongValue(), b.ULongValue());
  EXPECT_EQ(a.UShortValue(), b.UShortValue());
  EXPECT_EQ(FloatBits(a), FloatBits(b));
}

// tests/data/tables/Test.bytes is written from Test.txt by tools/datatable_binary.py; the game
// must read both the same, for every value type and its extremes.
TEST(DRTestTest, TheBinaryWriterAgreesWithTheTextReader) {
  DataTableService service(MakeAssetFileReader(CRASHLINE_TEST_DATA_DIR));
  std::vector<std::string> failures;
  // Load errors arrive through this callback, and the list is asserted empty before the tables are
  // fetched and dereferenced.
  service.SetLoadCallbacks({{}, [&](const DataTableLoadFailure& f) { failures.push_back(f.ErrorMessage); }});
  service.LoadDataTable<DRTest>("", "tables/Test.txt", 0, nullptr);
  // Both tables have the same row type, so the name "Binary" keeps this one apart from the unnamed
  // one.
  service.LoadDataTable<DRTest>("Binary", "tables/Test.bytes", 0, nullptr);
  service.Update();
  ASSERT_EQ(failures, std::vector<std::string>{});
  const auto text = service.GetDataTable<DRTest>()->GetAllDataRows();
  const auto binary = service.GetDataTable<DRTest>("Binary")->GetAllDataRows();
  ASSERT_EQ(text.size(), 3u);
  // Equal sizes keep binary[i] in range in the loop below.
  ASSERT_EQ(binary.size(), text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The trace adds the row number to failures reported from inside ExpectSameRow.
    SCOPED_TRACE("row " + std::to_string(i));
    ExpectSameRow(text[i], binary[i]);
  }
  // The file's first row is the reference row. Checking the text side is enough, as the loop has
  // already matched it with the binary one.
  ExpectReferenceRow(text[0]);
  EXPECT_EQ(text[1].CharValue(), u'\'');
  // The second row holds the latest date the type allows, so the limit itself must be accepted.
  EXPECT_EQ(text[1].DateTimeValue().Ticks, tables::DateTime::MaxTicks);
  EXPECT_EQ(text[1].StringValue(), "中文 text");
}

}  // namespace
}  // namespace crash
