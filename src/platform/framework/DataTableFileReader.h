#pragma once
// How the data-table service gets a table file's bytes: a function from an asset path to the
// whole content or a message saying why it could not be read. Tests hand in their own.

#include <filesystem>
#include <functional>
#include <string>

namespace crash {

struct DataTableFile {
  /// The whole file; meaningful only when Error is empty.
  std::string Content;
  /// Why the file could not be read, naming it; empty on success.
  std::string Error;
};

using DataTableFileReader = std::function<DataTableFile(const std::string& assetPath)>;

/// A reader for asset paths ("Assets/GameMain/DataTables/Scene.txt"), resolved against
/// `assetsRoot`, the folder that holds GameMain/. A path without the "Assets/" prefix is read
/// relative to the root as it is.
DataTableFileReader MakeAssetFileReader(std::filesystem::path assetsRoot);

}  // namespace crash
