#include "platform/framework/DataTableFileReader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace crash {
namespace {
constexpr std::string_view kAssetPrefix = "Assets/";
}  // namespace

DataTableFile ReadDataTableFile(const std::filesystem::path& path) {
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) return {{}, "'" + path.string() + "' is a folder, not a file."};
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return {{}, "Can not open '" + path.string() + "'."};
  DataTableFile file;
  file.Content.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  if (stream.bad()) return {{}, "Can not read '" + path.string() + "'."};
  return file;
}

DataTableFileReader MakeAssetFileReader(std::filesystem::path assetsRoot) {
  return [root = std::move(assetsRoot)](const std::string& assetPath) -> DataTableFile {
    if (!std::string_view(assetPath).starts_with(kAssetPrefix)) {
      return {{}, "'" + assetPath + "' is not an asset path (it must start with \"Assets/\")."};
    }
    return ReadDataTableFile(root / assetPath.substr(kAssetPrefix.size()));
  };
}

}  // namespace crash
