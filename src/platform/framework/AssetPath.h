#pragma once
// Where an asset name points on disk. Asset names are the game's own ("Assets/GameMain/Configs/
// DefaultConfig.txt"); the assets root is the folder that holds GameMain/.

#include <filesystem>
#include <string_view>

namespace crash {

/// The file of the asset: the name with its leading "Assets/" replaced by the assets root.
std::filesystem::path ResolveAssetFile(const std::filesystem::path& assetsRoot, std::string_view assetName);

}  // namespace crash
