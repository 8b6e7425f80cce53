/*
 * Turns a string into glyph quads: BuildMesh asks Layout for placed glyphs, and Layout resolves
 * font and rectangle and rebuilds its single cached result only when the key no longer matches.
 */
#include "platform/widgets/WidgetText.h"

#include "platform/engine/Node.h"
#include "platform/widgets/WidgetAssets.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {

std::shared_ptr<Font> WidgetText::GetFont() { return m_Font ? m_Font : WidgetAssets::DefaultFont(); }

void WidgetText::SetFontName(std::string_view name) { m_Font = name.empty() ? nullptr : WidgetAssets::GetFont(name); }

const TextLayout* WidgetText::Layout(float pixelsPerUnit) {
  const WidgetRect* rect = Rect();
  const std::shared_ptr<Font> font = GetFont();
  if (!rect || !font) return nullptr;
  const WidgetBox box = rect->LocalBox();
  const TextStyle& style = *this;
  if (!m_CachedKey || !m_CachedKey->Matches(m_Text, font.get(), style, box, pixelsPerUnit)) {
    m_Cached = TextLayout::Build(*font, m_Text, style, box, pixelsPerUnit);
    m_CachedKey = LayoutKey{m_Text, font.get(), style, box.Min, box.Size, pixelsPerUnit};
  }
  // Points at the member, so a later call that rebuilds the layout changes what this pointer
  // shows.
  return &m_Cached;
}

const TextLayout* WidgetText::Layout() {
  const Mat4& m = GetNode().LocalToWorld();
  // The length of the transformed x axis, so a turn in the plane leaves the scale alone: (0, 2)
  // still gives 2.
  return Layout(Vec2{m.m[0][0], m.m[0][1]}.Length());
}

void WidgetText::BuildMesh(WidgetMesh& mesh, float pixelsPerUnit) {
  const TextLayout* layout = Layout(pixelsPerUnit);
  if (!layout) return;
  for (const PlacedGlyph& g : layout->Glyphs)
    if (g.Page) mesh.AddQuad(*g.Page, g.Min, g.Max, g.Uv, GetColor());
}

}  // namespace crash
