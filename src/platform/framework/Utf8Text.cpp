/*
 * Validates UTF-8 by decoding it. FindInvalid jumps over ASCII eight bytes at a time and passes
 * each other character to DecodeOne, whose length moves it on; the first refusal gives the offset
 * returned.
 */
#include "platform/framework/Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace crash {
namespace {
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// Where the ASCII run from `offset` may end, eight bytes at a time (tables are mostly ASCII).
std::size_t SkipAsciiWords(std::string_view text, std::size_t offset) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  for (std::uint64_t word; offset + sizeof word <= text.size(); offset += sizeof word) {
    std::memcpy(&word, text.data() + offset, sizeof word);
    // A set high bit marks a non-ASCII byte somewhere in the word. The offset stays at the word's
    // start, and a tail under eight bytes is left to the caller.
    if (word & kHighBits) break;
  }
  return offset;
}
}  // namespace

std::optional<char32_t> Utf8Text::DecodeOne(std::string_view text, std::size_t& length) {
  length = 0;
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t count = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // The minimum is the smallest value that needs this many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    count = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < count) return std::nullopt;
  for (std::size_t i = 1; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return std::nullopt;
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  // Set only on success; a refused sequence leaves the length 0.
  length = count;
  return value;
}

std::size_t Utf8Text::FindInvalid(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    offset = SkipAsciiWords(text, offset);
    if (offset == text.size()) break;
    // ASCII bytes ahead of the one that stopped the word scan, or in the short tail, are stepped
    // singly.
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      ++offset;
      continue;
    }
    std::size_t length = 0;
    if (!DecodeOne(text.substr(offset), length)) return offset;
    offset += length;
  }
  return std::string_view::npos;
}

}  // namespace crash
