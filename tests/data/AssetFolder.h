#pragma once
// A folder holding GameMain/ with the files a test writes into it, removed when the test ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/TempDirectory.h"

namespace crash {

class AssetFolder {
 public:
  /// An empty GameMain/, or a copy of the game's own assets.
  explicit AssetFolder(bool copyGameAssets = false) {
    std::filesystem::create_directories(GameMain());
    if (copyGameAssets)
      std::filesystem::copy(std::filesystem::path(CRASHLINE_ASSETS_DIR) / "GameMain", GameMain(),
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

  /// The folder that holds GameMain/ (what --assets names).
  const std::filesystem::path& Root() const { return m_Directory.Path(); }
  std::filesystem::path GameMain() const { return Root() / "GameMain"; }

  /// Writes `text` to GameMain/`relativePath`, making its folders.
  void Write(std::string_view relativePath, std::string_view text) const {
    const std::filesystem::path file = GameMain() / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  TempDirectory m_Directory;
};

}  // namespace crash
