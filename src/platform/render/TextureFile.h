#pragma once
// Reads a material's texture file: a PNG (or any picture stb_image reads) as 8-bit RGBA, rows
// from the top. A file that is missing, damaged or of an unusable size gives no picture and an
// error that names the file and the problem.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace crash {

class TextureFile {
 public:
  /// Largest width or height accepted, pixels.
  static constexpr int kMaxSize = 4096;

  /// The picture in `file`; `error` says why there is none. `shownName` is how messages name the file.
  static std::optional<Image> Load(const std::filesystem::path& file, const std::string& shownName, std::string& error);
};

}  // namespace crash
