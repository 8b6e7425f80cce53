#include "platform/render/TextureFile.h"

#include <stb_image.h>

#include <cstring>

namespace crash {

std::optional<Image> TextureFile::Load(const std::filesystem::path& file, const std::string& shownName,
                                       std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "Texture " + shownName + ": no such file";
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = "Texture " + shownName + ": not a readable picture (" + (reason ? reason : "unknown reason") + ")";
    return std::nullopt;
  }
  if (width > kMaxSize || height > kMaxSize) {
    stbi_image_free(pixels);
    error = "Texture " + shownName + ": " + std::to_string(width) + "x" + std::to_string(height) +
            " is larger than " + std::to_string(kMaxSize) + " pixels a side";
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
