#pragma once
// A widget that fills its rectangle with a colour, or with a sprite tinted by the colour.
// Sliced images keep the sprite's border at its pixel size (in reference pixels) and stretch
// only the middle, so one small rounded-corner sprite serves buttons of any size.

#include <memory>
#include <string_view>

#include "platform/widgets/Sprite.h"
#include "platform/widgets/WidgetGraphic.h"

namespace crash {

enum class ImageType { Simple, Sliced };

class WidgetImage : public WidgetGraphic {
 public:
  ImageType Type = ImageType::Simple;

  const std::shared_ptr<const Sprite>& GetSprite() const { return m_Sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { m_Sprite = std::move(sprite); }
  /// The sprite of that name from WidgetAssets; "" shows the plain colour.
  void SetSpriteName(std::string_view name);
  /// Sizes the rectangle to the sprite's pixels (anchors kept).
  void SetNativeSize();

  void BuildMesh(WidgetMesh& mesh, float pixelsPerUnit) override;

 private:
  void BuildSliced(WidgetMesh& mesh, const Sprite& sprite);

  std::shared_ptr<const Sprite> m_Sprite;
};

}  // namespace crash
