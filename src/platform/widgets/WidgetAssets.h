#pragma once
// Where widgets find their pictures and fonts, and the cache that loads each file once.
// Sprites are "<root>/GameMain/UI/<name>.png", fonts "<root>/GameMain/Fonts/<name>.ttf", where
// the root is the folder holding GameMain/ (the game's --assets folder). A file that cannot be
// loaded is reported once and then answered with nullptr. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "platform/widgets/Font.h"
#include "platform/widgets/Sprite.h"

namespace crash {

class WidgetAssets {
 public:
  /// The font texts use when they name none.
  static constexpr std::string_view kDefaultFontName = "MainFont";

  /// "Assets" (relative to the working directory) until set.
  static void SetAssetsRoot(std::string folder);
  static const std::string& AssetsRoot();

  static std::string SpritePath(std::string_view name);
  static std::string FontPath(std::string_view name);

  /// The sprite called `name` (a path below GameMain/UI/, ".png" optional).
  static std::shared_ptr<const Sprite> GetSprite(std::string_view name);
  /// The font called `name` (a file name below GameMain/Fonts/, ".ttf" optional).
  static std::shared_ptr<Font> GetFont(std::string_view name);
  static std::shared_ptr<Font> DefaultFont() { return GetFont(kDefaultFontName); }
};

}  // namespace crash
