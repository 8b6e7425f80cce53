#pragma once
// Where each character of a text goes: lines broken and aligned inside a rectangle, with each
// glyph's quad and its place in the font atlas. Pure computation (plus rasterising glyphs into
// the atlas on first use), so tests check text placement without a GPU.

#include <string_view>
#include <vector>

#include "platform/widgets/Font.h"
#include "platform/widgets/TextStyle.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {

struct PlacedGlyph {
  char32_t Codepoint = 0;
  int Line = 0;
  /// The pen on the baseline before this glyph, in the box's units.
  Vec2 Pen;
  float Advance = 0;
  /// The glyph's quad; Page is null for glyphs without pixels (spaces).
  Vec2 Min, Max;
  UvRect Uv;
  const WidgetTexture* Page = nullptr;
};

struct TextLayout {
  std::vector<PlacedGlyph> Glyphs;  // in text order, line breaks left out
  std::vector<float> LineWidths;    // without trailing spaces
  float FontSize = 0;               // the size used (the best fit's choice, with BestFit)
  bool Fits = true;                 // every line within the box

  /// Lays `utf8` out in `box`. Glyph bitmaps are rasterised at FontSize × `pixelsPerUnit`
  /// pixels per em, so text stays sharp at the canvas's scale. Malformed UTF-8 shows U+FFFD.
  static TextLayout Build(Font& font, std::string_view utf8, const TextStyle& style, const WidgetBox& box,
                          float pixelsPerUnit);
};

}  // namespace crash
