#include "platform/render/TextureFile.h"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>


namespace crash {
namespace {

/// Larger texture files are refused unread: no picture of kMaxSize a side needs more.
constexpr std::size_t kMaxFileBytes = 4 * TextureFile::kMaxSize * TextureFile::kMaxSize;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

/// Why the bytes are no PNG whose chunks fit in them, or "". The decoder sizes its buffers by the
/// lengths the chunks claim, so a few bytes could otherwise ask for gigabytes; and only its PNG
/// reader is used, the one the game's pictures need (its other readers read past the end of
/// some damaged files).
std::string PngProblem(std::string_view bytes) {
  if (bytes.substr(0, kPngSignature.size()) != kPngSignature) return "not a PNG file";
  std::size_t at = kPngSignature.size();
  while (bytes.size() - at >= 8) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    const std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    const std::string type(bytes.substr(at + 4, 4));
    if (length > bytes.size() - at - 8) {
      return "its " + type + " chunk claims " + std::to_string(length) + " bytes, more than the file holds";
    }
    if (type == "IEND") return "";
    at += 8 + static_cast<std::size_t>(length) + 4;  // length, type, data, checksum
    if (at > bytes.size()) return "its " + type + " chunk is cut short";
  }
  return "";
}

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
  if (const std::string problem = PngProblem(bytes); !problem.empty()) {
    error = "Texture " + shownName + ": not a readable picture (" + problem + ")";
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
