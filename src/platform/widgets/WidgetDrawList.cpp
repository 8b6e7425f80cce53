#include "platform/widgets/WidgetDrawList.h"

#include "platform/engine/World.h"
#include "platform/widgets/WidgetDrawOrder.h"
#include "platform/widgets/WidgetGraphic.h"
#include "platform/widgets/WidgetLayout.h"
#include "platform/widgets/WidgetMesh.h"

namespace crash {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class ListWriter {
 public:
  explicit ListWriter(WidgetDrawList& list) : m_List(list) {}

  void AddQuad(const WidgetGraphic& graphic, int sortOrder, const Mat4& toScreen, const WidgetQuad& q, Color tint) {
    const Color c = Multiply(q.Tint, tint);
    if (c.a <= 0) return;
    const Color premultiplied{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    const Vec2 local[4] = {q.Min, {q.Min.x, q.Max.y}, q.Max, {q.Max.x, q.Min.y}};
    const Vec2 uv[4] = {{q.Uv.U0, q.Uv.V0}, {q.Uv.U0, q.Uv.V1}, {q.Uv.U1, q.Uv.V1}, {q.Uv.U1, q.Uv.V0}};
    WidgetVertex v[4];
    for (int i = 0; i < 4; ++i) {
      const Vec3 p = toScreen.TransformPoint({local[i].x, local[i].y, 0});
      v[i] = {{p.x, p.y}, uv[i], premultiplied};
    }
    WidgetDrawItem& item = ItemFor(graphic, *q.Texture, sortOrder);
    for (int i : {0, 1, 2, 0, 2, 3}) m_List.Vertices.push_back(v[i]);
    item.VertexCount += 6;
  }

 private:
  WidgetDrawItem& ItemFor(const WidgetGraphic& graphic, const WidgetTexture& texture, int sortOrder) {
    if (m_List.Items.empty() || m_List.Items.back().Graphic != &graphic || m_List.Items.back().Texture != &texture)
      m_List.Items.push_back({&graphic, &texture, sortOrder, static_cast<std::uint32_t>(m_List.Vertices.size()), 0});
    return m_List.Items.back();
  }

  WidgetDrawList& m_List;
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
    if (tint.a <= 0) continue;
    const Mat4& toScreen = e.Graphic->GetNode().LocalToWorld();
    mesh.Clear();
    e.Graphic->BuildMesh(mesh, Vec2{toScreen.m[0][0], toScreen.m[0][1]}.Length());
    for (const WidgetQuad& q : mesh.Quads()) writer.AddQuad(*e.Graphic, e.SortOrder, toScreen, q, tint);
  }
  return list;
}

std::vector<WidgetDrawBatch> WidgetDrawList::Batches() const {
  std::vector<WidgetDrawBatch> out;
  for (const WidgetDrawItem& item : Items) {
    if (!out.empty() && out.back().Texture == item.Texture && out.back().FirstVertex + out.back().VertexCount == item.FirstVertex)
      out.back().VertexCount += item.VertexCount;
    else
      out.push_back({item.Texture, item.FirstVertex, item.VertexCount});
  }
  return out;
}

std::vector<const WidgetGraphic*> WidgetDrawList::Graphics() const {
  std::vector<const WidgetGraphic*> out;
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
