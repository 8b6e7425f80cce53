/*
 * Pins down which texts convert to integers, bools, floats, single characters and exact decimals.
 * Text that does not fit comes back as an empty optional rather than as a clamped or partly read
 * value, so results are compared directly with a value or with nullopt. The decimal checks also
 * look at the stored words, scale and sign.
 */
#include "platform/framework/TextValueParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/framework/Decimal.h"

namespace crash {
namespace {

TEST(TextValueParserTest, ParsesIntegersWithRangeAndSign) {
  struct Case {
    std::string_view Text;
    std::optional<std::int32_t> Value;
  };
  // The smallest value is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
  // An empty optional marks text to be refused, including the number one past the upper limit.
  const std::vector<Case> cases = {
      {"40", 40},          {"-7", -7},          {"+7", 7},          {" 12 ", 12},
      {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
      {"2147483648", {}},  {"", {}},            {"+", {}},          {"+-1", {}},
      {"1.5", {}},         {"1e3", {}},         {"12abc", {}},      {"0x10", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextValueParser::ParseInteger<std::int32_t>(c.Text), c.Value) << '"' << c.Text << '"';
  }
  EXPECT_EQ(TextValueParser::ParseInteger<std::uint8_t>("255"), 255);
  EXPECT_EQ(TextValueParser::ParseInteger<std::uint8_t>("256"), std::nullopt);
  // A minus sign is refused for an unsigned type instead of wrapping round to a large value.
  EXPECT_EQ(TextValueParser::ParseInteger<std::uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(TextValueParser::ParseInteger<std::uint64_t>("18446744073709551615"), 18446744073709551615ull);
}

TEST(TextValueParserTest, ParsesBoolsInAnyLetterCase) {
  EXPECT_EQ(TextValueParser::ParseBool("True"), true);
  EXPECT_EQ(TextValueParser::ParseBool("fALSE"), false);
  EXPECT_EQ(TextValueParser::ParseBool(" true "), true);
  for (std::string_view bad : {"1", "0", "yes", "", "truex"}) {
    EXPECT_EQ(TextValueParser::ParseBool(bad), std::nullopt) << bad;
  }
}

TEST(TextValueParserTest, ParsesFiniteDecimalFloats) {
  EXPECT_EQ(TextValueParser::ParseFloat("0.8"), 0.8f);
  EXPECT_EQ(TextValueParser::ParseFloat("-.5"), -0.5f);
  EXPECT_EQ(TextValueParser::ParseFloat("+5."), 5.0f);
  EXPECT_EQ(TextValueParser::ParseFloat("1e3"), 1000.0f);
  EXPECT_EQ(TextValueParser::ParseDouble("0.1"), 0.1);
  // 1e39 is well formed but beyond the largest float, about 3.4e38.
  for (std::string_view bad : {"nan", "inf", "-Infinity", "1e39", "0x1p3", "", "1,5", "1.5f"}) {
    EXPECT_EQ(TextValueParser::ParseFloat(bad), std::nullopt) << bad;
  }
}

TEST(TextValueParserTest, ParsesExactlyOneCharacter) {
  EXPECT_EQ(TextValueParser::ParseChar("x"), u'x');
  EXPECT_EQ(TextValueParser::ParseChar(" "), u' ');
  EXPECT_EQ(TextValueParser::ParseChar("中"), u'中');
  // The third is one character that needs two UTF-16 units; the last is a three-byte sequence cut
  // short.
  for (std::string_view bad : {"", "ab", "\xF0\x9F\x98\x80", "\xE4\xB8"}) {
    EXPECT_EQ(TextValueParser::ParseChar(bad), std::nullopt) << bad;
  }
}

TEST(DecimalTest, ParsesExactDecimals) {
  const auto value = Decimal::Parse("-1.50");
  ASSERT_TRUE(value);
  // The digits are kept as an integer and the scale as a power of ten: 150 with scale 2 is 1.50,
  // so the trailing zero survives.
  EXPECT_EQ(value->Low, 150u);
  EXPECT_EQ(value->Scale(), 2);
  EXPECT_TRUE(value->IsNegative());

  // 2^96 - 1, the largest magnitude.
  const auto largest = Decimal::Parse("79228162514264337593543950335");
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->High, 0xFFFFFFFFu);
  EXPECT_EQ(largest->Mid, 0xFFFFFFFFu);
  EXPECT_EQ(largest->Low, 0xFFFFFFFFu);

  // The first is 2^96, one more than the largest magnitude.
  for (std::string_view bad : {"79228162514264337593543950336", "0.00000000000000000000000000001", "1e5", "",
                               ".", "1.2.3", "--1"}) {
    EXPECT_EQ(Decimal::Parse(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace crash
