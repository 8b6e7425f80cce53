/*
 * Turns an image's rectangle into one quad, or into up to nine when a sliced sprite has a border.
 * Both paths work in the rectangle's local space and pass on the image's colour, leaving the tint
 * to the draw list. Without a sprite, the white texture carries the plain colour.
 */
#include "platform/widgets/WidgetImage.h"

#include "platform/widgets/WidgetAssets.h"
#include "platform/widgets/WidgetRect.h"

namespace crash {

void WidgetImage::SetSpriteName(std::string_view name) {
  m_Sprite = name.empty() ? nullptr : WidgetAssets::GetSprite(name);
}

void WidgetImage::SetNativeSize() {
  WidgetRect* rect = Rect();
  if (!rect || !m_Sprite) return;
  // For example, size 180 with delta -20 means the anchors give 200; a 64 pixel sprite then needs
  // a delta of -136.
  const Vec2 fromAnchors = rect->Size() - rect->SizeDelta();  // what stretching adds to the size
  rect->SetSizeDelta(m_Sprite->Size() - fromAnchors);
}

void WidgetImage::BuildMesh(WidgetMesh& mesh, float /*pixelsPerUnit*/) {
  const WidgetRect* rect = Rect();
  if (!rect) return;
  if (m_Sprite && Type == ImageType::Sliced && !m_Sprite->Border().IsZero()) {
    BuildSliced(mesh, *m_Sprite);
    return;
  }
  const WidgetBox box = rect->LocalBox();
  const WidgetTexture& texture = m_Sprite ? m_Sprite->Texture() : WidgetTexture::White();
  mesh.AddQuad(texture, box.Min, box.Max(), UvRect{}, GetColor());
}

void WidgetImage::BuildSliced(WidgetMesh& mesh, const Sprite& sprite) {
  const WidgetBox box = Rect()->LocalBox();
  const SpriteBorder& b = sprite.Border();
  const Vec2 size = sprite.Size();
  // A rectangle smaller than the two borders shrinks them alike instead of overlapping them.
  const float sx = b.Left + b.Right > box.Size.x && b.Left + b.Right > 0 ? box.Size.x / (b.Left + b.Right) : 1.0f;
  // Borders of 10 and 10 in a height of 15 give 0.75, so each takes 7.5 and the middle row has no
  // height.
  const float sy = b.Bottom + b.Top > box.Size.y && b.Bottom + b.Top > 0 ? box.Size.y / (b.Bottom + b.Top) : 1.0f;
  const Vec2 lo = box.Min, hi = box.Max();
  const float xs[4] = {lo.x, lo.x + b.Left * sx, hi.x - b.Right * sx, hi.x};
  const float ys[4] = {lo.y, lo.y + b.Bottom * sy, hi.y - b.Top * sy, hi.y};
  // Taken from the unshrunk borders, so a squeezed border still shows all of its texels.
  const float us[4] = {0, b.Left / size.x, 1 - b.Right / size.x, 1};
  const float vs[4] = {1, 1 - b.Bottom / size.y, b.Top / size.y, 0};  // V = 0 is the top row
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Drops cells without area, such as those of a zero border or a squeezed-out middle.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      mesh.AddQuad(sprite.Texture(), {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]},
                   UvRect{us[col], vs[row], us[col + 1], vs[row + 1]}, GetColor());
    }
}

}  // namespace crash
