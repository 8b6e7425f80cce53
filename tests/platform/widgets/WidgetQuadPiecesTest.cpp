// Quads cut to what they show: colour strips where texels vary only down the texture, and no
// parts over clear blocks; the pixels must stay what linear filtering of the texture gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/widgets/WidgetQuadPieces.h"

namespace crash {
namespace {

using Texel = std::array<std::uint8_t, 4>;

std::unique_ptr<WidgetTexture> MakeTexture(int width, int height, auto texel) {
  auto t = std::make_unique<WidgetTexture>(width, height, TextureFormat::Rgba8Premultiplied);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Texel c = texel(x, y);
      std::copy(c.begin(), c.end(), t->MutablePixels().begin() + (y * width + x) * 4);
    }
  return t;
}

std::vector<WidgetQuadPiece> Pieces(const WidgetTexture& t, Vec2 min, Vec2 max, UvRect uv = {}, bool axisAligned = true) {
  std::vector<WidgetQuadPiece> out;
  SplitIntoPieces({&t, min, max, uv, {1, 1, 1, 1}}, axisAligned, out);
  return out;
}

// The colour a strip gives at local height y.
float StripAlphaAt(const std::vector<WidgetQuadPiece>& pieces, float y) {
  for (const WidgetQuadPiece& p : pieces)
    if (y >= p.Min.y && y <= p.Max.y) return p.Bottom.a + (p.Top.a - p.Bottom.a) * (y - p.Min.y) / (p.Max.y - p.Min.y);
  ADD_FAILURE() << "no strip at " << y;
  return -1;
}

TEST(WidgetQuadPieces, RowsOfOneColourBecomeFewStripsOfTheFilteredColours) {
  // An 8×128 fade from opaque white on top to clear at the bottom, stretched over 1280×170.
  const auto fadeTexture = MakeTexture(8, 128, [](int, int y) {
    const auto a = static_cast<std::uint8_t>(std::lround(255 * std::clamp(1 - (y + 0.5f) / 128, 0.0f, 1.0f)));
    return Texel{a, a, a, a};
  });
  const WidgetTexture& fade = *fadeTexture;
  const std::vector<WidgetQuadPiece> pieces = Pieces(fade, {0, 0}, {1280, 170});
  ASSERT_FALSE(pieces.empty());
  EXPECT_LE(pieces.size(), 8u);  // not one a texel row: the rounded steps of a straight fade merge
  for (const WidgetQuadPiece& p : pieces) {
    EXPECT_EQ(p.Texture, nullptr);
    EXPECT_EQ(p.Min.x, 0);
    EXPECT_EQ(p.Max.x, 1280);
  }
  // Linear filtering: clamped to the edge rows within half a texel of the ends, straight between.
  for (float y : {0.3f, 20.0f, 85.0f, 150.0f, 169.7f}) {
    const float t = (170 - y) / 170 * 128;  // texel row coordinate; V = 0 is the top
    const float s = std::clamp(t - 0.5f, 0.0f, 127.0f);
    const int r = std::min(static_cast<int>(s), 126);
    const auto row = [&](int i) { return fade.Pixels()[i * 8 * 4 + 3] / 255.0f; };
    const float expected = row(r) + (row(r + 1) - row(r)) * (s - r);
    EXPECT_NEAR(StripAlphaAt(pieces, y), expected, 1.0f / 255) << "at " << y;
  }

  // A plain texture is one strip of its colour.
  const auto plainTexture = MakeTexture(4, 4, [](int, int) { return Texel{0, 51, 102, 204}; });
  const std::vector<WidgetQuadPiece> one = Pieces(*plainTexture, {-5, -5}, {5, 5});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].Texture, nullptr);
  EXPECT_NEAR(one[0].Bottom.g, 0.2f, 1e-6f);
  EXPECT_NEAR(one[0].Top.a, 0.8f, 1e-6f);
}

TEST(WidgetQuadPieces, ClearBlocksAreLeftOutBlocksOfOneColourNeedNoTextureAndEveryTexelStaysCovered) {
  // A 64×64 disc: a ring shaded across x between radii 20 and 30 round a plain grey inside,
  // clear outside.
  const auto radius = [](int x, int y) { return std::hypot(x + 0.5f - 32, y + 0.5f - 32); };
  const auto discTexture = MakeTexture(64, 64, [&](int x, int y) {
    const float r = radius(x, y);
    if (r < 20) return Texel{40, 40, 40, 80};
    const std::uint8_t v = r < 30 ? static_cast<std::uint8_t>(100 + x) : 0;
    return Texel{v, 0, 0, v};
  });
  const WidgetTexture& disc = *discTexture;
  const std::vector<WidgetQuadPiece> pieces = Pieces(disc, {0, 0}, {128, 128});  // two pixels a texel
  float area = 0;
  for (const WidgetQuadPiece& p : pieces) {
    area += (p.Max.x - p.Min.x) * (p.Max.y - p.Min.y);
    if (!p.Texture) {
      // Plain pieces lie inside the grey and carry its colour.
      EXPECT_NEAR(p.Bottom.a, 80 / 255.0f, 1e-6f);
      EXPECT_EQ(p.Bottom.r, p.Top.r);
      for (Vec2 corner : {p.Min, p.Max}) EXPECT_LT(std::hypot(corner.x / 2 - 32, (128 - corner.y) / 2 - 32), 20.5f);
      continue;
    }
    EXPECT_EQ(p.Texture, &disc);
    // Each textured piece keeps the quad's mapping from place to texture.
    EXPECT_NEAR(p.Uv.U0, p.Min.x / 128, 1e-6f);
    EXPECT_NEAR(p.Uv.V0, 1 - p.Min.y / 128, 1e-6f);
    EXPECT_NEAR(p.Uv.U1, p.Max.x / 128, 1e-6f);
    EXPECT_NEAR(p.Uv.V1, 1 - p.Max.y / 128, 1e-6f);
  }
  EXPECT_LT(area, 128 * 128);  // the clear corners are left out
  const auto pieceAt = [&](Vec2 at) -> const WidgetQuadPiece* {
    for (const WidgetQuadPiece& p : pieces)
      if (at.x >= p.Min.x && at.x <= p.Max.x && at.y >= p.Min.y && at.y <= p.Max.y) return &p;
    return nullptr;
  };
  ASSERT_NE(pieceAt({64, 64}), nullptr);
  EXPECT_EQ(pieceAt({64, 64})->Texture, nullptr);  // the grey middle
  EXPECT_EQ(pieceAt({1, 1}), nullptr);             // a clear corner
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (radius(x, y) < 30) EXPECT_NE(pieceAt({2 * x + 1.0f, 128 - 2 * y - 1.0f}), nullptr) << x << "," << y;

  // Turned on the screen, the blocks' T-junctions could crack: the disc draws whole.
  const std::vector<WidgetQuadPiece> turned = Pieces(disc, {0, 0}, {128, 128}, {}, false);
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].Texture, &disc);
}

TEST(WidgetQuadPieces, GlyphPagesAndBusyTexturesDrawWhole) {
  WidgetTexture page(16, 16, TextureFormat::Alpha8);
  const auto noise = MakeTexture(16, 16, [](int x, int y) {
    const std::uint8_t v = static_cast<std::uint8_t>((x * 7 + y * 13) % 200 + 20);
    return Texel{v, v, v, 255};
  });
  for (const WidgetTexture* t : {&page, noise.get()}) {
    const UvRect uv{0.25f, 0.75f, 0.5f, 0.5f};
    const std::vector<WidgetQuadPiece> pieces = Pieces(*t, {1, 2}, {3, 4}, uv);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].Texture, t);
    EXPECT_EQ(pieces[0].Min, Vec2(1, 2));
    EXPECT_EQ(pieces[0].Max, Vec2(3, 4));
    EXPECT_EQ(pieces[0].Uv.U0, uv.U0);
    EXPECT_EQ(pieces[0].Uv.V1, uv.V1);
  }
}

}  // namespace
}  // namespace crash
