#pragma once
// How the data-table service gets a table file's bytes: a function from an asset path to the
// whole content or a message saying why it could not be read. Tests hand in their own.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace crash {

struct DataTableFile {
  /// The whole file; meaningful only when Error is empty.
  std::string Content;
  /// Why the file could not be read, naming it; empty on success.
  std::string Error;
};

using DataTableFileReader = std::function<DataTableFile(const std::string& assetPath)>;

/// Reads `path` from the file system as it is.
DataTableFile ReadDataTableFile(const std::filesystem::path& path);

/// A reader for asset paths ("Assets/GameMain/DataTables/Scene.txt"): the leading "Assets/"
/// stands for `assetsRoot`, the folder that holds GameMain/. Other paths are refused.
DataTableFileReader MakeAssetFileReader(std::filesystem::path assetsRoot);

}  // namespace crash
