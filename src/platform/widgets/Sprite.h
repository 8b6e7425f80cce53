#pragma once
// A picture a WidgetImage shows: a texture plus the 9-slice border that stays unstretched when
// the image is drawn sliced. Sprites are PNG files; the border, when a sprite has one, sits
// beside it in "<name>.slice" as four numbers of pixels: left bottom right top.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/widgets/WidgetTexture.h"

namespace crash {

/// Widths of the edges of a 9-slice sprite, in sprite pixels.
struct SpriteBorder {
  float Left = 0, Bottom = 0, Right = 0, Top = 0;
  bool IsZero() const { return Left == 0 && Bottom == 0 && Right == 0 && Top == 0; }
};

class Sprite {
 public:
  /// From straight-alpha RGBA pixels, top row first (premultiplied here).
  Sprite(std::string name, int width, int height, const std::uint8_t* rgba, SpriteBorder border = {});

  /// Loads a PNG file and its ".slice" border if present. A missing or damaged file gives
  /// nullptr and an error line naming it; a damaged border file gives a warning and no border.
  static std::shared_ptr<Sprite> Load(const std::string& pngPath);

  const std::string& Name() const { return m_Name; }
  const WidgetTexture& Texture() const { return m_Texture; }
  /// Size in pixels.
  Vec2 Size() const { return {static_cast<float>(m_Texture.Width()), static_cast<float>(m_Texture.Height())}; }
  const SpriteBorder& Border() const { return m_Border; }

 private:
  std::string m_Name;
  WidgetTexture m_Texture;
  SpriteBorder m_Border;
};

}  // namespace crash
