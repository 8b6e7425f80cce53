// What the widgets would draw: order across layers, group opacity, geometry and batching.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "platform/engine/Log.h"
#include "platform/widgets/WidgetDrawList.h"
#include "platform/widgets/WidgetGroup.h"
#include "platform/widgets/WidgetText.h"

namespace crash {
namespace {

using test::WidgetWorld;

// Builds the list of what the widgets of a world would draw and checks its content without drawing
// anything. A test sets up canvases and graphics, builds the list and then looks at the order of
// the graphics, at their vertices in screen pixels or at the batches merged from them. This helper
// reduces a list to object names for the order checks. The two sprite helpers supply tiny images
// made in memory, so no asset files are needed for the geometry tests. The last tests draw text
// and check when its layout is kept.
std::vector<std::string> DrawnNames(World& world) {
  std::vector<std::string> names;
  for (const WidgetGraphic* g : WidgetDrawList::Build(world).Graphics()) names.push_back(g->Object().Name());
  return names;
}

// A red 4×4 sprite with a 1-pixel border, for geometry checks.
std::shared_ptr<const Sprite> SmallSprite(SpriteBorder border = {}) {
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
  return std::make_shared<Sprite>("Small", 4, 4, rgba.data(), border);
}

// A 4×4 sprite of red and blue texels, different along every row: it draws textured.
std::shared_ptr<const Sprite> CheckerSprite() {
  std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
  // i / 4 is the row, and adding it shifts the pattern by one texel per row. Texel 0 gives 0 and
  // texel 4, in the same column of the next row, gives 5, so neighbours differ along columns as
  // well as rows.
  for (int i = 0; i < 16; ++i) rgba[i * 4 + ((i + i / 4) % 2 ? 0 : 2)] = 0;
  return std::make_shared<Sprite>("Checker", 4, 4, rgba.data());
}

TEST(WidgetDrawList, LayersDrawBySortOrderAndSiblingsInSceneOrder) {
  WidgetWorld w;
  w.AddImage("A", *w.root, {0, 0}, {10, 10});
  SceneObject& over = w.AddCanvas("Over", w.root, 10);  // nested, own order 10
  w.AddImage("Over1", over, {0, 0}, {10, 10});
  SceneObject& inline_ = w.world.CreateObject("Inline", w.root);  // nested without override: in place
  WidgetRect::Ensure(inline_).StretchOverParent();
  // The order of 99 has no effect without the override, so Inline1 is still expected between A and
  // B.
  inline_.AddComponent<WidgetCanvas>()->SortOrder = 99;
  w.AddImage("Inline1", inline_, {0, 0}, {10, 10});
  w.AddImage("B", *w.root, {0, 0}, {10, 10});
  SceneObject& second = w.AddCanvas("Second", nullptr, 5);  // another root
  w.AddImage("C", second, {0, 0}, {10, 10});
  SceneObject& tie = w.AddCanvas("Tie", nullptr, 5);  // same order: scene order
  w.AddImage("D", tie, {0, 0}, {10, 10});
  // The root's widgets come first with order 0, then C and D with order 5, where the tie is
  // settled by creation order, and last Over1 with order 10, though its canvas was created second.
  const std::vector<std::string> expected{"A", "Inline1", "B", "C", "D", "Over1"};
  EXPECT_EQ(DrawnNames(w.world), expected);
  const WidgetDrawList list = WidgetDrawList::Build(w.world);
  EXPECT_EQ(list.Items.front().SortOrder, 0);
  EXPECT_EQ(list.Items.back().SortOrder, 10);

  // Order -1 puts the nested canvas below its own parent, whose order is 0.
  over.GetComponent<WidgetCanvas>()->SortOrder = -1;  // as a form moved below the others
  const std::vector<std::string> lowered{"Over1", "A", "Inline1", "B", "C", "D"};
  EXPECT_EQ(DrawnNames(w.world), lowered);
}

TEST(WidgetDrawList, HiddenThingsDrawNothing) {
  WidgetWorld w;
  w.AddImage("Shown", *w.root, {0, 0}, {10, 10});
  w.AddImage("Inactive", *w.root, {0, 0}, {10, 10}).Object().SetActive(false);
  w.AddImage("Disabled", *w.root, {0, 0}, {10, 10}).SetEnabled(false);
  w.AddImage("Clear", *w.root, {0, 0}, {10, 10}).SetColor({1, 1, 1, 0});
  w.AddImage("FadedOut", *w.root, {0, 0}, {10, 10}).Object().AddComponent<WidgetGroup>()->Alpha = 0;
  SceneObject& off = w.AddCanvas("Off", w.root, 3);
  // Widgets under a disabled nested canvas are dropped; they do not fall back to the enabled
  // canvas above it.
  off.GetComponent<WidgetCanvas>()->SetEnabled(false);
  w.AddImage("UnderDisabledCanvas", off, {0, 0}, {10, 10});
  w.world.CreateObject("NoRect", w.root).AddComponent<WidgetImage>();
  // This image has no rectangle either, but outside a canvas it is skipped without a warning. The
  // count of one below depends on that.
  w.world.CreateObject("OutsideAnyCanvas").AddComponent<WidgetImage>();
  LogCapture log;
  EXPECT_EQ(DrawnNames(w.world), std::vector<std::string>{"Shown"});
  EXPECT_EQ(log.Count("widget Canvas/NoRect has no WidgetRect and is not drawn"), 1);
  // The second build meets the same widget again and must not repeat the warning.
  WidgetDrawList::Build(w.world);
  EXPECT_EQ(log.Count("has no WidgetRect"), 1);  // reported once
}

TEST(WidgetDrawList, GroupOpacityMultipliesDownTheTree) {
  WidgetWorld w;
  SceneObject& outer = w.AddRect("Outer", *w.root, {0, 0}, {100, 100});
  outer.AddComponent<WidgetGroup>()->Alpha = 0.5f;
  SceneObject& inner = w.AddRect("Inner", outer, {0, 0}, {100, 100});
  inner.AddComponent<WidgetGroup>()->Alpha = 0.5f;
  WidgetImage& image = w.AddImage("Image", inner, {0, 0}, {10, 10});
  image.SetColor({1, 0.5f, 0, 0.8f});
  WidgetImage& alone = w.AddImage("Alone", inner, {0, 0}, {10, 10});
  // The new group keeps its own full opacity and cuts the image off from both groups above it.
  alone.Object().AddComponent<WidgetGroup>()->IgnoreParentGroups = true;

  const WidgetDrawList list = WidgetDrawList::Build(w.world);
  const Color c = list.Vertices[list.ItemsOf(image)[0].FirstVertex].Tint;
  // The image's own alpha times both groups is 0.8 * 0.5 * 0.5 = 0.2. Colour channels are
  // multiplied by that result: red 1 * 0.2 = 0.2 and green 0.5 * 0.2 = 0.1.
  EXPECT_NEAR(c.a, 0.2f, 1e-5f);
  EXPECT_NEAR(c.r, 0.2f, 1e-5f);  // premultiplied
  EXPECT_NEAR(c.g, 0.1f, 1e-5f);
  EXPECT_NEAR(list.Vertices[list.ItemsOf(alone)[0].FirstVertex].Tint.a, 1.0f, 1e-5f);
}

TEST(WidgetDrawList, ImageCoversItsRectangleOnTheScreen) {
  WidgetWorld w;
  w.world.GetInput().SetScreenSize(1920, 1080);  // scale 1.5
  WidgetImage& image = w.AddImage("I", *w.root, {100, 0}, {40, 20});
  // A patterned sprite is needed here because plain colours are drawn without a texture, and the
  // test checks the item's texture and coordinates.
  image.SetSprite(CheckerSprite());
  const WidgetDrawList list = WidgetDrawList::Build(w.world);
  ASSERT_EQ(list.Items.size(), 1u);
  EXPECT_EQ(list.Items[0].Texture, &image.GetSprite()->Texture());
  // Taking the extremes of all the vertices keeps the test independent of the order in which they
  // are written.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (std::uint32_t i = 0; i < list.Items[0].VertexCount; ++i) {
    const WidgetVertex& v = list.Vertices[list.Items[0].FirstVertex + i];
    minX = std::min(minX, v.Position.x), maxX = std::max(maxX, v.Position.x);
    minY = std::min(minY, v.Position.y), maxY = std::max(maxY, v.Position.y);
  }
  // Needs a second pass, since the top edge is known only after every vertex has been seen.
  for (std::uint32_t i = 0; i < list.Items[0].VertexCount; ++i) {
    const WidgetVertex& v = list.Vertices[list.Items[0].FirstVertex + i];
    EXPECT_EQ(v.Uv.y, v.Position.y == maxY ? 0 : 1);  // the texture's top row at the top edge
  }
  // The image spans 80 to 120 from the centre in canvas units. At scale 1.5 around the centre
  // (960, 540) that is 1080 to 1140 across and, with 10 units either way, 525 to 555 up.
  EXPECT_FLOAT_EQ(minX, 960 + 1.5f * 80);
  EXPECT_FLOAT_EQ(maxX, 960 + 1.5f * 120);
  EXPECT_FLOAT_EQ(minY, 540 - 1.5f * 10);
  EXPECT_FLOAT_EQ(maxY, 540 + 1.5f * 10);
  EXPECT_EQ(list.ScreenSize, Vec2(1920, 1080));
}

TEST(WidgetDrawList, NativeSizeMatchesTheSpritePixels) {
  WidgetWorld w;
  WidgetImage& image = w.AddImage("I", *w.root, {0, 0}, {0, 0});
  // The anchors alone span half of the 1280 wide canvas, which is 640. To end 4 wide the size
  // delta has to make up the difference, 4 - 640 = -636, so simply storing the sprite's size would
  // be wrong.
  image.Rect()->SetAnchorMin({0.25f, 0.5f});
  image.Rect()->SetAnchorMax({0.75f, 0.5f});  // stretched across half the screen
  image.SetSprite(SmallSprite());
  image.SetNativeSize();
  EXPECT_EQ(image.Rect()->Size(), Vec2(4, 4));
}

TEST(WidgetDrawList, SlicedImageKeepsItsBorders) {
  WidgetWorld w;
  WidgetImage& image = w.AddImage("I", *w.root, {0, 0}, {100, 50});
  image.SetSprite(SmallSprite({1, 1, 1, 1}));
  image.Type = ImageType::Sliced;
  WidgetMesh mesh;
  // Builds the mesh directly, so its coordinates are the widget's own, running from -50 to 50 and
  // -25 to 25 around its centre.
  image.BuildMesh(mesh, 1);
  // Three columns by three rows, starting at the bottom left, which makes quad 4 the middle one.
  ASSERT_EQ(mesh.Quads().size(), 9u);
  const WidgetQuad& corner = mesh.Quads()[0];  // bottom-left
  EXPECT_EQ(corner.Min, Vec2(-50, -25));
  EXPECT_EQ(corner.Max, Vec2(-49, -24));
  // A border of 1 texel in a sprite 4 wide ends at 1 / 4 = 0.25 of the texture.
  EXPECT_FLOAT_EQ(corner.Uv.U1, 0.25f);
  const WidgetQuad& middle = mesh.Quads()[4];
  // The middle takes all the stretching and reaches to 1 unit from each edge, because the borders
  // keep their size.
  EXPECT_EQ(middle.Min, Vec2(-49, -24));
  EXPECT_EQ(middle.Max, Vec2(49, 24));

  // Smaller than its borders: the borders shrink alike and nothing overlaps.
  image.Rect()->SetSizeDelta({1, 1});
  // Removes the nine quads of the larger image, so the loop sees only the shrunken ones.
  mesh.Clear();
  image.BuildMesh(mesh, 1);
  // Two borders of 1 need 2 units but only 1 is there, so each shrinks to half, 0.5, and nothing
  // is left for the middle.
  for (const WidgetQuad& q : mesh.Quads()) EXPECT_LE(q.Max.x - q.Min.x, 0.5f + 1e-6f);
}

TEST(WidgetDrawList, RotatedWidgetTurnsItsCorners) {
  WidgetWorld w;
  WidgetImage& arrow = w.AddImage("Arrow", *w.root, {0, 0}, {100, 10});
  arrow.Object().GetNode().SetLocalEulerAngles({0, 0, 90});
  const WidgetDrawList list = WidgetDrawList::Build(w.world);
  for (const WidgetVertex& v : list.Vertices) {
    // A quarter turn swaps the sides: the 100 by 10 arrow now reaches 5 to each side of the screen
    // centre (640, 360) and 50 up and down.
    EXPECT_NEAR(std::abs(v.Position.x - 640), 5, 1e-3f);
    EXPECT_NEAR(std::abs(v.Position.y - 360), 50, 1e-3f);
  }
}

TEST(WidgetDrawList, ConsecutiveWidgetsOfOneTextureShareABatch) {
  WidgetWorld w;
  w.AddImage("Plain1", *w.root, {0, 0}, {10, 10});
  w.AddImage("Plain2", *w.root, {0, 0}, {10, 10});
  w.AddImage("Sprite", *w.root, {0, 0}, {10, 10}).SetSprite(CheckerSprite());
  // Has the same missing texture as the first two but comes after the textured image. Merging it
  // with them would change what is drawn on top, so it needs a batch of its own.
  w.AddImage("Plain3", *w.root, {0, 0}, {10, 10});
  const std::vector<WidgetDrawBatch> batches = WidgetDrawList::Build(w.world).Batches();
  ASSERT_EQ(batches.size(), 3u);
  // Two rectangles of six vertices each.
  EXPECT_EQ(batches[0].VertexCount, 12u);
  EXPECT_EQ(batches[0].Texture, nullptr);  // plain colours need no texture
  EXPECT_NE(batches[1].Texture, nullptr);
  EXPECT_EQ(batches[2].Texture, nullptr);
}

TEST(WidgetDrawList, TextDrawsItsGlyphsFromTheAtlas) {
  WidgetWorld w;
  SceneObject& o = w.AddRect("Label", *w.root, {0, 0}, {400, 60});
  WidgetText& text = *o.AddComponent<WidgetText>();
  text.SetText("最远关卡 12");
  text.SetColor({0, 0, 0, 1});
  const WidgetDrawList list = WidgetDrawList::Build(w.world);
  const std::vector<WidgetDrawItem> items = list.ItemsOf(text);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].VertexCount, 6u * 6u);  // six visible characters, the space draws nothing
  EXPECT_EQ(items[0].Texture->Format(), TextureFormat::Alpha8);
}

// A label lays its text out again only when what the layout depends on changed; a new layout
// lives in a new glyph buffer, an unchanged one keeps its own.
TEST(WidgetDrawList, TextIsLaidOutAgainOnlyWhenItsTextSizeOrRectangleChanges) {
  WidgetWorld w;
  SceneObject& o = w.AddRect("Clock", *w.root, {0, 0}, {300, 60});
  WidgetText& text = *o.AddComponent<WidgetText>();
  text.SetText("00:00:01");
  // Building the draw list is what brings the layout up to date, so the comma expression does that
  // first and reads the buffer's address afterwards.
  const auto glyphs = [&] { return WidgetDrawList::Build(w.world), text.Layout()->Glyphs.data(); };
  const struct {
    const char* change;
    std::function<void()> apply;
    bool laidOut;
  } cases[] = {
      {"nothing", [] {}, false},
      {"the same text set again", [&] { text.SetText("00:00:01"); }, false},
      {"the colour", [&] { text.SetColor({1, 0, 0, 1}); }, false},
      {"the text", [&] { text.SetText("00:00:02"); }, true},
      {"the font size", [&] { text.FontSize += 4; }, true},
      {"the rectangle", [&] { o.GetComponent<WidgetRect>()->SetSizeDelta({320, 60}); }, true},
  };
  // The cases run in order on the same label, each starting from the state the one before it left.
  for (const auto& c : cases) {
    // Only the address is compared; the old buffer may be gone once the text is laid out again, so
    // it must not be read through this pointer.
    const PlacedGlyph* before = glyphs();
    c.apply();
    EXPECT_EQ(glyphs() != before, c.laidOut) << c.change;
  }
}

}  // namespace
}  // namespace crash
