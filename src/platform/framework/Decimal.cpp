/*
 * Converts the binary and the text form of a decimal into one four-word representation. Both ways
 * enforce the same limits, so equal values written with equal scale end up with identical words.
 */
#include "platform/framework/Decimal.h"

#include "platform/framework/TextValueParser.h"

namespace crash {
namespace {
using Magnitude = unsigned __int128;
constexpr Magnitude kMagnitudeLimit = Magnitude{1} << 96;
}  // namespace

std::optional<Decimal> Decimal::FromWords(std::uint32_t low, std::uint32_t mid, std::uint32_t high,
                                          std::uint32_t flags) {
  const bool otherBits = (flags & 0x7F00FFFFu) != 0;
  const int scale = static_cast<int>((flags >> 16) & 0xFF);
  if (otherBits || scale > MaxScale) return std::nullopt;
  return Decimal{low, mid, high, flags};
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  text = TextValueParser::TrimWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  Magnitude magnitude = 0;
  int digits = 0;
  int scale = 0;
  bool seenPoint = false;
  for (const char c : text) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    // Tested after every digit: magnitude was below 2^96 before the multiplication, so ten times
    // that plus 9 still fits in 128 bits and cannot wrap.
    if (magnitude >= kMagnitudeLimit) return std::nullopt;
    ++digits;
    if (seenPoint && ++scale > MaxScale) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  const auto word = [&](int index) { return static_cast<std::uint32_t>(magnitude >> (32 * index)); };
  // "-1.50" arrives here with magnitude 150 and scale 2, giving Low 150 and Flags 0x80020000.
  const std::uint32_t flags =
      (static_cast<std::uint32_t>(scale) << 16) | (negative ? 0x80000000u : 0u);
  return Decimal{word(0), word(1), word(2), flags};
}

}  // namespace crash
