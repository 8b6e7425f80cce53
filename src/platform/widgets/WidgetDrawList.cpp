/*
 * Builds the flat vertex and item lists a frame is drawn from. Build lays the world out first,
 * since transforms and rectangles feed the meshes, then takes the collected widgets bottom first.
 * For each one the writer buffers the pieces of its quads, and closing the widget turns them into
 * screen-space vertices. Vertices are only appended, so each item is a range of the shared array
 * and array order is drawing order. The const queries rely on that order.
 */
#include "platform/widgets/WidgetDrawList.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/widgets/WidgetDrawOrder.h"
#include "platform/widgets/WidgetGraphic.h"
#include "platform/widgets/WidgetLayout.h"
#include "platform/widgets/WidgetMesh.h"
#include "platform/widgets/WidgetQuadPieces.h"

namespace crash {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// Writes one widget at a time. The pieces of one widget's quads never overlap (a sliced image's
// cells, a label's glyphs of one page), so they are written grouped by texture: a sliced panel
// then draws in two calls, not nine.
class ListWriter {
 public:
  explicit ListWriter(WidgetDrawList& list) : m_List(list) {}

  void AddQuad(const WidgetQuad& q, Color tint, bool axisAligned) {
    const Color c = Multiply(q.Tint, tint);
    if (c.a <= 0) return;
    const std::size_t first = m_Pieces.size();
    SplitIntoPieces(q, axisAligned, m_Pieces);
    // A quad may give no piece or several; resize fills only the new slots. With 3 pieces before
    // and 2 added, slots 3 and 4 get this quad's tint.
    m_Tints.resize(m_Pieces.size(), Premultiplied(c));
    for (std::size_t i = first; i < m_Pieces.size(); ++i)
      if (std::find(m_Textures.begin(), m_Textures.end(), m_Pieces[i].Texture) == m_Textures.end())
        m_Textures.push_back(m_Pieces[i].Texture);
  }

  // Must follow the widget's last AddQuad: it makes one pass over the pieces per texture, with
  // nullptr (plain colour) counted as a texture of its own. The buffers are emptied afterwards, or
  // the next widget would draw these pieces again.
  void EndWidget(const WidgetGraphic& graphic, int sortOrder, const Mat4& toScreen) {
    for (const WidgetTexture* texture : m_Textures)
      for (std::size_t i = 0; i < m_Pieces.size(); ++i)
        if (m_Pieces[i].Texture == texture) AddPiece(graphic, sortOrder, toScreen, m_Pieces[i], m_Tints[i]);
    m_Pieces.clear();
    m_Tints.clear();
    m_Textures.clear();
  }

 private:
  // Texture and vertex colours are both premultiplied, so their product is too.
  void AddPiece(const WidgetGraphic& graphic, int sortOrder, const Mat4& toScreen, const WidgetQuadPiece& p, Color tint) {
    // Corners run bottom left, top left, top right, bottom right; the texture coordinates and
    // colours below keep the same order.
    const Vec2 local[4] = {p.Min, {p.Min.x, p.Max.y}, p.Max, {p.Max.x, p.Min.y}};
    const Vec2 uv[4] = {{p.Uv.U0, p.Uv.V0}, {p.Uv.U0, p.Uv.V1}, {p.Uv.U1, p.Uv.V1}, {p.Uv.U1, p.Uv.V0}};
    const Color colour[4] = {Multiply(p.Bottom, tint), Multiply(p.Top, tint), Multiply(p.Top, tint), Multiply(p.Bottom, tint)};
    WidgetVertex v[4];
    for (int i = 0; i < 4; ++i) {
      const Vec3 at = toScreen.TransformPoint({local[i].x, local[i].y, 0});
      v[i] = {{at.x, at.y}, uv[i], colour[i]};
    }
    // Fetched before the vertices are pushed, because a new item takes the current vertex count as
    // its FirstVertex.
    WidgetDrawItem& item = ItemFor(graphic, p.Texture, sortOrder);
    for (int i : {0, 1, 2, 0, 2, 3}) m_List.Vertices.push_back(v[i]);
    item.VertexCount += 6;
  }

  WidgetDrawItem& ItemFor(const WidgetGraphic& graphic, const WidgetTexture* texture, int sortOrder) {
    // Only the last item can be extended, which keeps every item's vertices contiguous.
    if (m_List.Items.empty() || m_List.Items.back().Graphic != &graphic || m_List.Items.back().Texture != texture)
      m_List.Items.push_back({&graphic, texture, sortOrder, static_cast<std::uint32_t>(m_List.Vertices.size()), 0});
    return m_List.Items.back();
  }

  WidgetDrawList& m_List;
  std::vector<WidgetQuadPiece> m_Pieces;  // of the widget being written
  std::vector<Color> m_Tints;             // premultiplied, one a piece
  std::vector<const WidgetTexture*> m_Textures;  // the pieces' textures in order of first use
};

}  // namespace

WidgetDrawList WidgetDrawList::Build(World& world) {
  WidgetLayout::Apply(world);
  WidgetDrawList list;
  list.ScreenSize = {static_cast<float>(world.GetInput().ScreenWidth()), static_cast<float>(world.GetInput().ScreenHeight())};
  ListWriter writer(list);
  WidgetMesh mesh;
  for (const WidgetDrawOrder::Entry& e : WidgetDrawOrder::Collect(world)) {
    Color tint = e.Graphic->Tint();
    tint.a *= e.GroupAlpha;
    // Skipped before BuildMesh, so an invisible widget costs no mesh.
    if (tint.a <= 0) continue;
    const Mat4& toScreen = e.Graphic->GetNode().LocalToWorld();
    mesh.Clear();
    // The length stays right under rotation: a uniform scale of 2 turned by 30 degrees has entries
    // of about 1.73 and 1 in size, giving 2.
    e.Graphic->BuildMesh(mesh, Vec2{toScreen.m[0][0], toScreen.m[0][1]}.Length());
    // Any rotation or shear makes this false, and the splitter then does not cut the quad into
    // texture blocks.
    const bool axisAligned = toScreen.m[0][1] == 0 && toScreen.m[1][0] == 0;
    for (const WidgetQuad& q : mesh.Quads()) writer.AddQuad(q, tint, axisAligned);
    writer.EndWidget(*e.Graphic, e.SortOrder, toScreen);
  }
  return list;
}

std::vector<WidgetDrawBatch> WidgetDrawList::Batches() const {
  std::vector<WidgetDrawBatch> out;
  for (const WidgetDrawItem& item : Items) {
    // Ranges must also touch: items (0, 6) and (6, 12) of one texture become (0, 18), even across
    // widgets.
    if (!out.empty() && out.back().Texture == item.Texture && out.back().FirstVertex + out.back().VertexCount == item.FirstVertex)
      out.back().VertexCount += item.VertexCount;
    else
      out.push_back({item.Texture, item.FirstVertex, item.VertexCount});
  }
  return out;
}

std::vector<const WidgetGraphic*> WidgetDrawList::Graphics() const {
  std::vector<const WidgetGraphic*> out;
  // A widget's items are adjacent, so comparing with the last entry is enough to drop repeats.
  for (const WidgetDrawItem& item : Items)
    if (out.empty() || out.back() != item.Graphic) out.push_back(item.Graphic);
  return out;
}

std::vector<WidgetDrawItem> WidgetDrawList::ItemsOf(const WidgetGraphic& graphic) const {
  std::vector<WidgetDrawItem> out;
  for (const WidgetDrawItem& item : Items)
    if (item.Graphic == &graphic) out.push_back(item);
  return out;
}

}  // namespace crash
