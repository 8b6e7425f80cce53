#pragma once
// A TrueType font: metrics for laying text out and glyph bitmaps rasterised on first use into
// the font's own atlas. Sizes are em sizes (the font size a text asks for); metrics come back in
// the same units. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/widgets/FontAtlas.h"
#include "platform/widgets/WidgetTexture.h"

namespace crash {

/// One glyph rasterised at one pixel size.
struct GlyphBitmap {
  /// No pixels (a space, or a glyph too large for a page).
  bool Empty = true;
  /// The bitmap's box relative to the pen on the baseline, in pixels, y up.
  Vec2 Min, Max;
  UvRect Uv;
  const WidgetTexture* Page = nullptr;
};

class Font {
 public:
  /// Loads a .ttf file. A missing or damaged file gives nullptr and an error line naming it.
  static std::unique_ptr<Font> Load(const std::string& path);
  /// From the bytes of a .ttf file; nullptr and an error line naming `name` when they are not one.
  static std::unique_ptr<Font> FromBytes(std::string name, std::vector<unsigned char> bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return m_Name; }

  /// Height above the baseline, depth below it (negative) and baseline-to-baseline distance,
  /// for text of em size `size`.
  float Ascent(float size) const;
  float Descent(float size) const;
  float LineHeight(float size) const;
  /// How far the pen moves after `codepoint`, and the kerning between a pair.
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  bool HasGlyph(char32_t codepoint) const;

  /// The glyph rasterised at `pixelSize` pixels per em. A character the font lacks draws as the
  /// font's missing-glyph box and is reported once as a warning naming the font.
  const GlyphBitmap& Glyph(char32_t codepoint, int pixelSize);
  const FontAtlas& Atlas() const { return m_Atlas; }

 private:
  struct Face;
  Font(std::string name, std::vector<unsigned char> bytes);

  std::string m_Name;
  std::vector<unsigned char> m_Bytes;  // the face reads from here for the font's whole life
  std::unique_ptr<Face> m_Face;
  FontAtlas m_Atlas;
};

}  // namespace crash
