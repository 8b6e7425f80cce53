/*
 * Builds a function that resolves an asset path against its own copy of the root and leaves no
 * content behind when reading fails.
 */
#include "platform/framework/DataTableFileReader.h"

#include "platform/framework/AssetPath.h"
#include "platform/framework/AtomicFile.h"

namespace crash {

DataTableFileReader MakeAssetFileReader(std::filesystem::path assetsRoot) {
  return [root = std::move(assetsRoot)](const std::string& assetPath) {
    DataTableFile file;
    if (!ReadWholeFile(ResolveAssetFile(root, assetPath), file.Content, file.Error)) file.Content.clear();
    return file;
  };
}

}  // namespace crash
