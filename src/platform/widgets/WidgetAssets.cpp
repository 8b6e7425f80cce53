/*
 * Turns names into paths under the assets root and loads each path through a cache, one for
 * sprites and one for fonts. The caches hold shared pointers and drop nothing, so loaded assets
 * live until the program ends.
 */
#include "platform/widgets/WidgetAssets.h"

#include <unordered_map>

namespace crash {
namespace {

// A local static is built on first call, so static initialisers elsewhere may use it too.
std::string& Root() {
  static std::string root = "Assets";
  return root;
}

// The comparison is case-sensitive: "a" and "a.png" give the same path, but "a.PNG" becomes
// "a.PNG.png".
std::string WithExtension(std::string_view name, std::string_view extension) {
  std::string s(name);
  if (s.size() < extension.size() || s.compare(s.size() - extension.size(), extension.size(), extension) != 0)
    s += extension;
  return s;
}

// Failed loads stay in the cache as nullptr, so a missing file is reported once, not each frame.
template <class T, class Loader> std::shared_ptr<T> Cached(std::unordered_map<std::string, std::shared_ptr<T>>& cache,
                                                         const std::string& path, Loader load) {
  // The key includes the root, so after a change of root names are looked up afresh.
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, load(path)).first;
  return it->second;
}

}  // namespace

void WidgetAssets::SetAssetsRoot(std::string folder) { Root() = std::move(folder); }
const std::string& WidgetAssets::AssetsRoot() { return Root(); }

std::string WidgetAssets::SpritePath(std::string_view name) {
  return Root() + "/GameMain/UI/" + WithExtension(name, ".png");
}

std::string WidgetAssets::FontPath(std::string_view name) {
  return Root() + "/GameMain/Fonts/" + WithExtension(name, ".ttf");
}

std::shared_ptr<const Sprite> WidgetAssets::GetSprite(std::string_view name) {
  static std::unordered_map<std::string, std::shared_ptr<const Sprite>> cache;
  return Cached(cache, SpritePath(name), [](const std::string& p) { return std::shared_ptr<const Sprite>(Sprite::Load(p)); });
}

std::shared_ptr<Font> WidgetAssets::GetFont(std::string_view name) {
  static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
  return Cached(cache, FontPath(name), [](const std::string& p) { return std::shared_ptr<Font>(Font::Load(p)); });
}

}  // namespace crash
