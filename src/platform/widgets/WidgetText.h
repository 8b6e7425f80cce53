#pragma once
// A widget that shows UTF-8 text in its rectangle, in the colour of the graphic, set with a
// TrueType font (the default font unless one is named). The layout is cached and built again
// only when the text, style, font, rectangle or screen scale changes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/widgets/Font.h"
#include "platform/widgets/TextLayout.h"
#include "platform/widgets/TextStyle.h"
#include "platform/widgets/WidgetGraphic.h"

namespace crash {

/// The text's style fields (FontSize, Alignment, Wrap, ...) are its own, from TextStyle.
class WidgetText : public WidgetGraphic, public TextStyle {
 public:

  const std::string& Text() const { return m_Text; }
  void SetText(std::string text) { m_Text = std::move(text); }

  /// The font in use: the one set, else WidgetAssets' default font (nullptr when that is missing,
  /// and then nothing is drawn).
  std::shared_ptr<Font> GetFont();
  void SetFont(std::shared_ptr<Font> font) { m_Font = std::move(font); }
  /// The font of that name from WidgetAssets; "" goes back to the default font.
  void SetFontName(std::string_view name);

  /// The layout inside the rectangle as it is now, with glyphs rasterised for `pixelsPerUnit`
  /// screen pixels per unit; nullptr without a font or a rectangle.
  const TextLayout* Layout(float pixelsPerUnit);
  /// The same at the scale the widget is drawn with now.
  const TextLayout* Layout();

  void BuildMesh(WidgetMesh& mesh, float pixelsPerUnit) override;

 private:
  // What the cached layout was built from; compared in place each frame, so an unchanged label
  // costs no copy of its text.
  struct LayoutKey {
    std::string Text;
    const Font* UsedFont;
    TextStyle Style;
    Vec2 BoxMin, BoxSize;
    float PixelsPerUnit;
    bool Matches(const std::string& text, const Font* font, const TextStyle& style, const WidgetBox& box, float ppu) const {
      return UsedFont == font && PixelsPerUnit == ppu && BoxMin == box.Min && BoxSize == box.Size && Style == style && Text == text;
    }
  };

  std::string m_Text;
  std::shared_ptr<Font> m_Font;
  std::optional<LayoutKey> m_CachedKey;
  TextLayout m_Cached;
};

}  // namespace crash
