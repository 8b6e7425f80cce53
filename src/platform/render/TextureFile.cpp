#include "platform/render/TextureFile.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>


namespace crash {
namespace {

/// Larger texture files are refused unread: no picture of kMaxSize a side needs more.
constexpr std::size_t kMaxFileBytes = 4 * TextureFile::kMaxSize * TextureFile::kMaxSize;

std::string Reason() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unknown reason";
}

}  // namespace

std::optional<Image> TextureFile::Load(const std::filesystem::path& file, const std::string& shownName,
                                       std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "Texture " + shownName + ": no such file";
    return std::nullopt;
  }
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
    error = "Texture " + shownName + ": the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = "Texture " + shownName + ": cannot be read";
    return std::nullopt;
  }
  return Decode(bytes, shownName, error);
}

std::optional<Image> TextureFile::Decode(std::string_view bytes, const std::string& shownName, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "Texture " + shownName + ": not a readable picture (file too large)";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = "Texture " + shownName + ": not a readable picture (" + Reason() + ")";
    return std::nullopt;
  }
  if (width > kMaxSize || height > kMaxSize) {
    error = "Texture " + shownName + ": " + std::to_string(width) + "x" + std::to_string(height) +
            " is larger than " + std::to_string(kMaxSize) + " pixels a side";
    return std::nullopt;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) {
    error = "Texture " + shownName + ": not a readable picture (" + Reason() + ")";
    return std::nullopt;
  }
  Image image;
  image.Width = width;
  image.Height = height;
  image.Rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace crash
