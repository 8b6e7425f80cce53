// Text placement with the game's own font: Chinese glyphs, line breaking, alignment, best fit.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/widgets/TextLayout.h"
#include "platform/widgets/WidgetAssets.h"

namespace crash {
namespace {

// Lays out text with the game's default font and checks where each glyph lands. The fixture loads
// the font once per test, and its helpers build a layout in a box whose lower-left corner is the
// origin and read one line of it back as characters. Expected positions and widths are mostly
// computed from the font's own advances, ascent and descent, so few tests depend on the exact
// shape of a particular font. The cases go from plain placement through wrapping, alignment and
// size fitting to damaged text.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetAssets::SetAssetsRoot(CRASHLINE_ASSETS_DIR);
    font = WidgetAssets::DefaultFont();
    // A fatal failure here makes the test framework skip the test body, which would otherwise
    // dereference a null font.
    ASSERT_NE(font, nullptr) << "the game font is missing; run tools/make_font.sh";
  }
  TextLayout Lay(const std::string& text, TextStyle style, Vec2 size = {400, 200}) {
    return TextLayout::Build(*font, text, style, WidgetBox{{0, 0}, size}, 1);
  }
  // Spaces have glyph entries too, so a line's trailing space shows up in the result, as in "hello
  // " below.
  static std::u32string LineText(const TextLayout& layout, int line) {
    std::u32string s;
    for (const PlacedGlyph& g : layout.Glyphs)
      if (g.Line == line) s += g.Codepoint;
    return s;
  }
  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, ChineseTextGetsRealGlyphsSideBySide) {
  LogCapture log;
  const TextLayout layout = Lay("最远关卡", {});
  ASSERT_EQ(layout.Glyphs.size(), 4u);
  for (std::size_t i = 0; i < layout.Glyphs.size(); ++i) {
    const PlacedGlyph& g = layout.Glyphs[i];
    EXPECT_GT(g.Advance, 10.0f);  // full-width characters at 24 px
    ASSERT_NE(g.Page, nullptr);
    EXPECT_GT(g.Max.x - g.Min.x, 5.0f);
    if (i > 0) {
      // Each pen position is the previous one plus its advance, so nothing is added or taken away
      // between neighbours.
      EXPECT_NEAR(g.Pen.x, layout.Glyphs[i - 1].Pen.x + layout.Glyphs[i - 1].Advance, 1e-3f);
    }
  }
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "has no glyph"));
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtTheScreenScale) {
  const WidgetBox box{{0, 0}, {400, 100}};
  const TextLayout small = TextLayout::Build(*font, "关", {}, box, 1);
  const TextLayout big = TextLayout::Build(*font, "关", {}, box, 2);
  // Same place in the widget's units, a bitmap twice as fine.
  EXPECT_NEAR(small.Glyphs[0].Max.x - small.Glyphs[0].Min.x, big.Glyphs[0].Max.x - big.Glyphs[0].Min.x, 1.0f);
  // The share of the page's width that a glyph spans, times that width, gives the size of its
  // bitmap in texels. It should double with the scale, while the size in widget units stays the
  // same up to rounding.
  const float smallTexels = (small.Glyphs[0].Uv.U1 - small.Glyphs[0].Uv.U0) * small.Glyphs[0].Page->Width();
  const float bigTexels = (big.Glyphs[0].Uv.U1 - big.Glyphs[0].Uv.U0) * big.Glyphs[0].Page->Width();
  EXPECT_NEAR(bigTexels, 2 * smallTexels, 2.0f);
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenAnyCharactersButNotBeforeClosingPunctuation) {
  TextStyle style;
  // A width of 10.5 advances has room for ten full-width characters, which would end the first
  // line exactly after "校". Since the comma may not start a line, "校" moves down with it and nine
  // characters remain.
  const float advance = font->Advance(U'你', style.FontSize);
  const TextLayout layout = Lay("你来到了一个新的学校，看看他吧！", style, {advance * 10.5f, 400});
  EXPECT_EQ(LineText(layout, 0), U"你来到了一个新的学");  // "校" may not end the line: "，" follows
  EXPECT_EQ(LineText(layout, 1), U"校，看看他吧！");
  for (float w : layout.LineWidths) EXPECT_LE(w, advance * 10.5f);
}

TEST_F(TextLayoutTest, LatinWrapsAtSpacesAndLongWordsBreakAnywhere) {
  TextStyle style;
  const float hello = font->Advance('h', 24) + font->Advance('e', 24) + 2 * font->Advance('l', 24) + font->Advance('o', 24);
  const float world = font->Advance('w', 24) + font->Advance('o', 24) + font->Advance('r', 24) + font->Advance('l', 24) + font->Advance('d', 24);
  // Either word fits with 2 px to spare, but both together do not, so the only break is at the
  // space.
  const TextLayout words = Lay("hello world", style, {std::max(hello, world) + 2, 400});
  EXPECT_EQ(LineText(words, 0), U"hello ");
  EXPECT_EQ(LineText(words, 1), U"world");
  EXPECT_NEAR(words.LineWidths[0], hello, 1e-3f);  // the trailing space does not count
  // Sixteen letters without a space in the width of "hello" leave no word boundary to use, so the
  // word itself has to be split.
  const TextLayout longWord = Lay("abcdefghijklmnop", style, {hello, 400});
  EXPECT_GT(longWord.LineWidths.size(), 2u);
  for (float w : longWord.LineWidths) EXPECT_LE(w, hello + 1e-3f);
}

TEST_F(TextLayoutTest, LineBreaksAndNoWrap) {
  TextStyle style;
  style.Wrap = false;
  // The pair \r\n counts as one break: two breaks would give three lines. With wrapping off, the
  // 50 px width splits nothing and only makes the layout report that it does not fit.
  const TextLayout layout = Lay("第一行\r\n第二行 which is very long indeed", style, {50, 400});
  ASSERT_EQ(layout.LineWidths.size(), 2u);
  EXPECT_GT(layout.LineWidths[1], 50);
  EXPECT_FALSE(layout.Fits);
  // The y axis points up, so a later line has a smaller pen y.
  EXPECT_LT(layout.Glyphs.back().Pen.y, layout.Glyphs.front().Pen.y);
}

struct AlignCase {
  TextAlignment Alignment;
  float LeftFraction;  // where the line starts, as a fraction of the free width
  int Row;             // 0 top, 1 middle, 2 bottom
};

class TextAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, PlacesTheBlockInsideTheBox) {
  const AlignCase& c = GetParam();
  TextStyle style;
  style.Alignment = c.Alignment;
  const Vec2 box{300, 200};
  const TextLayout layout = Lay("关卡", style, box);
  // The width the line leaves unused is what alignment shares out: none of it goes to the left of
  // the text for left alignment, half for centre and all for right.
  const float free = box.x - layout.LineWidths[0];
  EXPECT_NEAR(layout.Glyphs[0].Pen.x, free * c.LeftFraction, 1e-3f);
  // The pen sits on the baseline. The descent is added, not subtracted, because it is negative for
  // the part below the baseline.
  const float top = layout.Glyphs[0].Pen.y + font->Ascent(24);
  const float bottom = layout.Glyphs[0].Pen.y + font->Descent(24);
  // The block is top - bottom high. In the middle row its top is at (box height + block height) /
  // 2: a block 30 high in the box of 200 has its top at 115 and its bottom at 85, with 85 free on
  // both sides. In the bottom row the block stands on y = 0, so its top equals its height.
  const float expectedTop = c.Row == 0 ? box.y : c.Row == 1 ? (box.y + (top - bottom)) / 2 : top - bottom;
  EXPECT_NEAR(top, expectedTop, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Grid, TextAlignmentTest,
                         ::testing::Values(AlignCase{TextAlignment::UpperLeft, 0, 0}, AlignCase{TextAlignment::UpperRight, 1, 0},
                                           AlignCase{TextAlignment::MiddleCenter, 0.5f, 1},
                                           AlignCase{TextAlignment::LowerCenter, 0.5f, 2},
                                           AlignCase{TextAlignment::LowerLeft, 0, 2}));

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextStyle style;
  style.BestFit = true;
  style.Wrap = false;
  style.MinSize = 10;
  style.MaxSize = 60;
  const TextLayout layout = Lay("新的挑战", style, {160, 100});
  EXPECT_TRUE(layout.Fits);
  EXPECT_LT(layout.FontSize, 60);
  EXPECT_GE(layout.FontSize, 10);
  EXPECT_EQ(layout.LineWidths.size(), 1u);
  // The same text one size larger, with best fit off, must no longer fit. That proves the chosen
  // size is the largest whole step and not just one that happens to fit.
  const TextLayout bigger = Lay("新的挑战", [&] { TextStyle s = style; s.BestFit = false; s.FontSize = layout.FontSize + 1; return s; }(), {160, 100});
  EXPECT_FALSE(bigger.Fits);

  // Twelve characters cannot fit a 20 by 10 box even at the minimum size. The search then stops at
  // MinSize and reports the misfit instead of shrinking further.
  const TextLayout tooSmall = Lay("新的挑战新的挑战新的挑战", style, {20, 10});
  EXPECT_EQ(tooSmall.FontSize, 10);
  EXPECT_FALSE(tooSmall.Fits);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBox) {
  TextStyle style;
  style.Truncate = true;
  style.Wrap = false;
  // Two lines need one ascent-to-descent height plus one line step. The extra 1 absorbs rounding
  // and is far too little for a third line, which would need another whole step.
  const float twoLines = font->Ascent(24) - font->Descent(24) + font->LineHeight(24) + 1;
  const TextLayout layout = Lay("一\n二\n三", style, {200, twoLines});
  EXPECT_EQ(layout.LineWidths.size(), 2u);
  EXPECT_EQ(layout.Glyphs.back().Codepoint, U'二');
}

TEST_F(TextLayoutTest, DamagedTextAndMissingCharactersStillShow) {
  LogCapture log;
  // The literal is split because "\xffb" would read b as another hex digit. The four glyphs are a,
  // a replacement for the stray byte, b, and a single replacement for the two bytes of the
  // unfinished character.
  const TextLayout bad = Lay("a\xff" "b\xe5\x85", {});  // a stray byte and a cut-off character
  ASSERT_EQ(bad.Glyphs.size(), 4u);
  EXPECT_EQ(bad.Glyphs[1].Codepoint, 0xFFFDu);
  EXPECT_EQ(bad.Glyphs[3].Codepoint, 0xFFFDu);

  // The same missing character appears twice, yet the warning may be logged only once.
  Lay("龘龘", {});
  EXPECT_EQ(log.Count("font MainFont has no glyph for U+9F98"), 1);
}

}  // namespace
}  // namespace crash
