/*
 * Reads a TrueType font through stb_truetype and turns characters into atlas bitmaps on demand.
 * Both loading paths end in FromBytes, which hands out a font only once the face is initialised,
 * so the metric methods can use it without checks. Metrics are read in font units and scaled on
 * each call, while Glyph rasterises once for a character and pixel size and then answers from the
 * cache in Face.
 */
#include "platform/widgets/Font.h"

#include <stb_truetype.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Log.h"

namespace crash {

struct Font::Face {
  stbtt_fontinfo Info{};
  int Ascent = 0, Descent = 0, LineGap = 0;  // font units
  std::unordered_map<std::uint64_t, GlyphBitmap> Glyphs;  // key: codepoint << 16 | pixel size
  std::unordered_set<char32_t> ReportedMissing;

  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&Info, size); }
};

namespace {
bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000 || c == 0xA0; }
}  // namespace

Font::Font(std::string name, std::vector<unsigned char> bytes)
    : m_Name(std::move(name)), m_Bytes(std::move(bytes)), m_Face(std::make_unique<Face>()) {}

// Defined here because the unique_ptr needs the complete Face to delete it, and the header only
// declares that type.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("font " + path + " could not be loaded: no such file");
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(path, std::move(bytes));
}

std::unique_ptr<Font> Font::FromBytes(std::string name, std::vector<unsigned char> bytes) {
  std::unique_ptr<Font> font(new Font(std::filesystem::path(name).stem().string(), std::move(bytes)));
  // stb keeps a pointer into the bytes, so they are moved into the font before the face is
  // initialised from them.
  const int offset = font->m_Bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->m_Bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->m_Face->Info, font->m_Bytes.data(), offset)) {
    Log::Error("font " + name + " could not be loaded: not a TrueType font");
    return nullptr;
  }
  Face& f = *font->m_Face;
  stbtt_GetFontVMetrics(&f.Info, &f.Ascent, &f.Descent, &f.LineGap);
  return font;
}

float Font::Ascent(float size) const { return m_Face->Ascent * m_Face->Scale(size); }
float Font::Descent(float size) const { return m_Face->Descent * m_Face->Scale(size); }
float Font::LineHeight(float size) const {
  // Descent is negative, so subtracting it adds the depth: 800, -200 and 90 units give 1090 before
  // scaling.
  return (m_Face->Ascent - m_Face->Descent + m_Face->LineGap) * m_Face->Scale(size);
}

float Font::Advance(char32_t codepoint, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&m_Face->Info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * m_Face->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  return stbtt_GetCodepointKernAdvance(&m_Face->Info, static_cast<int>(left), static_cast<int>(right)) *
         m_Face->Scale(size);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&m_Face->Info, static_cast<int>(codepoint)) != 0;
}

const GlyphBitmap& Font::Glyph(char32_t codepoint, int pixelSize) {
  Face& f = *m_Face;
  // The size fills the low 16 bits: 'A' (0x41) at 32 pixels has the key 0x410020.
  const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) | static_cast<std::uint16_t>(pixelSize);
  if (auto it = f.Glyphs.find(key); it != f.Glyphs.end()) return it->second;
  // The entry goes in before rasterising, so a blank or oversized glyph is remembered as Empty and
  // not tried again. References to map elements survive rehashing, so glyphs handed out earlier
  // stay valid.
  GlyphBitmap& glyph = f.Glyphs[key];

  const int index = stbtt_FindGlyphIndex(&f.Info, static_cast<int>(codepoint));
  // The set is kept by character, not by size, so a second size does not warn again.
  if (index == 0 && !IsBlank(codepoint) && f.ReportedMissing.insert(codepoint).second) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codepoint));
    Log::Warning("font " + m_Name + " has no glyph for " + hex + "; it draws as a box");
  }
  const float scale = f.Scale(static_cast<float>(pixelSize));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&f.Info, index, scale, scale, &x0, &y0, &x1, &y1);
  const int width = x1 - x0, height = y1 - y0;
  const std::optional<FontAtlas::Slot> slot = m_Atlas.Reserve(width, height);
  if (!slot) return glyph;

  WidgetTexture& page = *slot->Page;
  unsigned char* origin = page.MutablePixels().data() + static_cast<std::size_t>(slot->Y) * page.Width() + slot->X;
  stbtt_MakeGlyphBitmap(&f.Info, origin, width, height, page.Width(), scale, scale, index);
  page.MarkChanged();

  // stb's boxes are y down from the baseline; widgets are y up.
  glyph.Empty = false;
  glyph.Min = {static_cast<float>(x0), static_cast<float>(-y1)};
  glyph.Max = {static_cast<float>(x1), static_cast<float>(-y0)};
  const float w = static_cast<float>(page.Width()), h = static_cast<float>(page.Height());
  // The bottom row comes before the top one, and rows count down the page: a 10 × 12 glyph in the
  // slot at (1, 1) gives 1, 13, 11 and 1, each over 1024.
  glyph.Uv = {slot->X / w, (slot->Y + height) / h, (slot->X + width) / w, slot->Y / h};
  glyph.Page = &page;
  return glyph;
}

}  // namespace crash
