/*
 * Turns a UTF-8 string into positioned glyphs. Build decodes the text to codepoints, has
 * LineBreaker split it into lines at one size or at several until one fits, drops lines that are
 * too low if asked, then walks each line placing a pen and a quad per character. Measuring and
 * placing both add kerning only between neighbours on the same line, so aligned widths match what
 * is drawn. The y axis points up: later lines have smaller baselines.
 */
#include "platform/widgets/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace crash {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8. A malformed sequence (its valid start, at least one byte) becomes one U+FFFD,
// so a damaged string still shows where it is damaged.
std::vector<char32_t> Decode(std::string_view s) {
  // Smallest codepoint that needs each sequence length, indexed by length. It rejects overlong
  // forms: C1 81 decodes to 0x41, which is below 0x80, so it becomes U+FFFD.
  static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // Length 0 marks a byte that cannot start a sequence, such as a stray continuation byte; it is
    // replaced and skipped alone.
    const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    int read = 1;
    while (length > 0 && read < length && i + read < s.size() && (static_cast<unsigned char>(s[i + read]) & 0xC0) == 0x80)
      c = (c << 6) | (static_cast<unsigned char>(s[i + read++]) & 0x3F);
    const bool ok = length > 0 && read == length && c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (!ok || c != '\r') out.push_back(ok ? c : kReplacement);  // CR LF ends a line once
    // Advances only past the bytes that belonged together: E2 82 41 gives one U+FFFD for the first
    // two bytes, then "A".
    i += read;
  }
  return out;
}

// The no-break space U+00A0 is absent, so it holds its neighbours on one line.
bool IsBreakingSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view k = U"，。！？；：、）》」』】〉…,.!?;:)]}%";
  return k.find(c) != std::u32string_view::npos;
}
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view k = U"（《「『【〈([{";
  return k.find(c) != std::u32string_view::npos;
}

// Blanks are tested first, since U+3000 also counts as wide. A break falls after a run of blanks,
// never before or inside it, so blanks stay at the end of the old line.
bool BreakAllowedBetween(char32_t before, char32_t after) {
  if (IsBreakingSpace(after)) return false;
  if (IsBreakingSpace(before)) return true;
  return (IsWide(before) || IsWide(after)) && !IsClosing(after) && !IsOpening(before);
}

struct Line {
  std::size_t Begin, End;  // [Begin, End) of the codepoints, trailing blanks included
  float Width;             // trailing blanks excluded
};

class LineBreaker {
 public:
  LineBreaker(Font& font, const std::vector<char32_t>& text, float size) : m_Font(font), m_Text(text), m_Size(size) {}

  // Needs `end` not below `begin`; a line of blanks measures 0.
  float Measure(std::size_t begin, std::size_t end) const {
    while (end > begin && IsBreakingSpace(m_Text[end - 1])) --end;
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += Step(i, begin);
    return width;
  }
  // The advance of character i on a line starting at `lineBegin`, kerning included.
  float Step(std::size_t i, std::size_t lineBegin) const {
    const float kern = i > lineBegin ? m_Font.Kerning(m_Text[i - 1], m_Text[i], m_Size) : 0;
    return m_Font.Advance(m_Text[i], m_Size) + kern;
  }

  // Returns at least one line, even for empty text, and an empty last line after a final line
  // break. Example with every advance 10, no kerning and maxWidth 40: in "ab cd" the "d" would
  // reach 50, so the line ends at the break before "c", with width 20, and "cd" starts the next.
  std::vector<Line> Break(bool wrap, float maxWidth) const {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<Line> lines;
    std::size_t begin = 0;         // first character of the current line
    std::size_t lastBreak = kNone;  // the latest point on it where a new line may start
    float width = 0;               // of [begin, i)
    std::size_t i = 0;
    while (i < m_Text.size()) {
      const char32_t c = m_Text[i];
      if (c == '\n') {
        lines.push_back({begin, i, Measure(begin, i)});
        begin = ++i;
        lastBreak = kNone;
        width = 0;
        continue;
      }
      if (i > begin && BreakAllowedBetween(m_Text[i - 1], c)) lastBreak = i;
      const float step = Step(i, begin);
      // A line takes its first character however narrow the box is; without `i > begin` the loop
      // would never advance. Blanks do not trigger a break and may hang over the edge.
      if (wrap && i > begin && !IsBreakingSpace(c) && width + step > maxWidth + 1e-3f) {
        // Break at the last opportunity, or before this character when a word fills the line,
        // then measure the new line again from its start.
        const std::size_t at = lastBreak != kNone && lastBreak > begin ? lastBreak : i;
        lines.push_back({begin, at, Measure(begin, at)});
        begin = i = at;
        lastBreak = kNone;
        width = 0;
        continue;
      }
      width += step;
      ++i;
    }
    lines.push_back({begin, m_Text.size(), Measure(begin, m_Text.size())});
    return lines;
  }

 private:
  // References, so font and text have to outlive the breaker.
  Font& m_Font;
  const std::vector<char32_t>& m_Text;
  float m_Size;
};

// Both rely on the enumerators running row by row, three to a row: MiddleRight is 5, so column 2
// and row 1.
int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Needs at least one line, as `lineCount - 1` is unsigned. With ascent 20, descent -5 and line
// height 30, three lines take 25 + 60 = 85.
float BlockHeight(Font& font, float size, float lineHeight, std::size_t lineCount) {
  return font.Ascent(size) - font.Descent(size) + lineHeight * static_cast<float>(lineCount - 1);
}

}  // namespace

TextLayout TextLayout::Build(Font& font, std::string_view utf8, const TextStyle& style, const WidgetBox& box,
                             float pixelsPerUnit) {
  const std::vector<char32_t> text = Decode(utf8);
  TextLayout out;

  auto breakAt = [&](float size, bool& fits) {
    const LineBreaker breaker(font, text, size);
    std::vector<Line> lines = breaker.Break(style.Wrap, box.Size.x);
    const float lineHeight = font.LineHeight(size) * style.LineSpacing;
    fits = BlockHeight(font, size, lineHeight, lines.size()) <= box.Size.y + 1e-3f;
    for (const Line& l : lines) fits = fits && l.Width <= box.Size.x + 1e-3f;
    return lines;
  };

  float size = style.FontSize;
  std::vector<Line> lines;
  bool fits = true;
  if (style.BestFit) {
    const int largest = static_cast<int>(std::floor(style.MaxSize));
    const int smallest = std::max(1, static_cast<int>(std::ceil(style.MinSize)));
    // Tries whole sizes only, so limits of 10.2 and 40.7 mean 40 down to 11. If none fits, the
    // lines of the smallest size stay, with `fits` false.
    for (int s = largest; s >= smallest; --s) {
      size = static_cast<float>(s);
      lines = breakAt(size, fits);
      if (fits) break;
    }
  }
  // With BestFit, `lines` is empty only when the range held no whole size; FontSize is used then.
  if (!style.BestFit || lines.empty()) lines = breakAt(size, fits);
  out.FontSize = size;
  out.Fits = fits;
  if (size <= 0) return out;

  const float lineHeight = font.LineHeight(size) * style.LineSpacing;
  // Can drop every line. Fits was set before this and still describes the whole text.
  if (style.Truncate) {
    std::size_t keep = 0;
    while (keep < lines.size() && BlockHeight(font, size, lineHeight, keep + 1) <= box.Size.y + 1e-3f) ++keep;
    lines.resize(keep);
  }
  if (lines.empty()) return out;

  const float block = BlockHeight(font, size, lineHeight, lines.size());
  const int row = Row(style.Alignment);
  const float top = row == 0 ? box.Max().y : row == 1 ? box.Center().y + block * 0.5f : box.Min.y + block;
  // Bitmaps exist at whole pixel sizes, so the quad is scaled back by the size really used: 10
  // units at 1.25 pixels each round to 13 pixels, and 10 / 13 keeps the glyph at 10 units.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
  const float unitsPerPixel = size / static_cast<float>(pixelSize);

  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    out.LineWidths.push_back(line.Width);
    const int column = Column(style.Alignment);
    float x = column == 0 ? box.Min.x : column == 1 ? box.Center().x - line.Width * 0.5f : box.Max().x - line.Width;
    const float baseline = top - font.Ascent(size) - lineHeight * static_cast<float>(li);
    for (std::size_t i = line.Begin; i < line.End; ++i) {
      PlacedGlyph g;
      g.Codepoint = text[i];
      g.Line = static_cast<int>(li);
      x += i > line.Begin ? font.Kerning(text[i - 1], text[i], size) : 0;
      g.Pen = {x, baseline};
      g.Advance = font.Advance(text[i], size);
      // Blanks and empty bitmaps keep this zero-size quad and a null Page, but still get an entry
      // and advance the pen.
      g.Min = g.Max = g.Pen;
      if (!IsBreakingSpace(text[i])) {
        const GlyphBitmap& bitmap = font.Glyph(text[i], pixelSize);
        if (!bitmap.Empty) {
          g.Min = g.Pen + bitmap.Min * unitsPerPixel;
          g.Max = g.Pen + bitmap.Max * unitsPerPixel;
          g.Uv = bitmap.Uv;
          g.Page = bitmap.Page;
        }
      }
      out.Glyphs.push_back(g);
      x += g.Advance;
    }
  }
  return out;
}

}  // namespace crash
