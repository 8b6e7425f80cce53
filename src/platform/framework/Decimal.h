#pragma once
// A 128-bit decimal number as data tables carry it: a 96-bit unsigned magnitude divided by
// 10^Scale (Scale 0..28), with a sign. Kept as the four 32-bit words of its binary encoding so
// that a value read from a binary table and the same value parsed from text compare equal.

#include <cstdint>
#include <optional>
#include <string_view>

namespace crash {

struct Decimal {
  std::uint32_t Low = 0;
  std::uint32_t Mid = 0;
  std::uint32_t High = 0;
  /// Bits 16..23: the scale; bit 31: the sign; every other bit zero.
  std::uint32_t Flags = 0;

  static constexpr int MaxScale = 28;

  int Scale() const { return static_cast<int>((Flags >> 16) & 0xFF); }
  bool IsNegative() const { return (Flags & 0x80000000u) != 0; }

  /// None when the flags word has bits outside the scale and sign, or a scale above 28.
  static std::optional<Decimal> FromWords(std::uint32_t low, std::uint32_t mid, std::uint32_t high,
                                          std::uint32_t flags);

  /// Parses "[sign]digits[.digits]" with optional surrounding white space. The text must be
  /// representable exactly (at most 28 fraction digits, magnitude below 2^96); the scale is the
  /// number of fraction digits written, so "1.50" keeps scale 2.
  static std::optional<Decimal> Parse(std::string_view text);

  /// Equality of representation: 1.5 and 1.50 differ.
  bool operator==(const Decimal&) const = default;
};

}  // namespace crash
