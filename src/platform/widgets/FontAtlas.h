#pragma once
// Pages of glyph bitmaps (one byte of coverage a pixel), filled shelf by shelf as glyphs are
// first drawn. Glyphs never move once placed, so texture coordinates handed out stay valid; a
// full page is followed by a new one.

#include <memory>
#include <optional>
#include <vector>

#include "platform/widgets/WidgetTexture.h"

namespace crash {

class FontAtlas {
 public:
  static constexpr int kPageSize = 1024;
  /// Empty pixels kept between glyphs so filtering never bleeds a neighbour in.
  static constexpr int kPadding = 1;

  struct Slot {
    WidgetTexture* Page;
    int X, Y;  // top-left pixel of the reserved area
  };

  /// Reserves `width` × `height` pixels; none when the bitmap is larger than a page.
  std::optional<Slot> Reserve(int width, int height);
  const std::vector<std::unique_ptr<WidgetTexture>>& Pages() const { return m_Pages; }

 private:
  void AddPage();

  std::vector<std::unique_ptr<WidgetTexture>> m_Pages;
  int m_X = 0;            // next free column on the current shelf
  int m_ShelfY = 0;       // top row of the current shelf
  int m_ShelfHeight = 0;  // tallest bitmap on the current shelf
};

}  // namespace crash
