#pragma once
// An 8-bit RGBA picture in memory, rows from the top.

#include <cstdint>
#include <vector>

namespace crash {

struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // Width * Height * 4 bytes, top row first

  bool Empty() const { return Width <= 0 || Height <= 0; }
  const std::uint8_t* Pixel(int x, int y) const { return &Rgba[(static_cast<std::size_t>(y) * Width + x) * 4]; }
};

}  // namespace crash
