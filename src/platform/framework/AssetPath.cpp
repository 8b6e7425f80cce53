/*
 * Maps an asset name to a path by cutting one leading "Assets/" and joining the rest onto the
 * root.
 */
#include "platform/framework/AssetPath.h"

namespace crash {

std::filesystem::path ResolveAssetFile(const std::filesystem::path& assetsRoot, std::string_view assetName) {
  constexpr std::string_view kPrefix = "Assets/";
  if (assetName.substr(0, kPrefix.size()) == kPrefix) assetName.remove_prefix(kPrefix.size());
  return assetsRoot / std::filesystem::path(assetName);
}

}  // namespace crash
