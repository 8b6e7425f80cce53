#pragma once
// Reads a material's texture file: a PNG as 8-bit RGBA, rows from the top. A file that is
// missing, damaged, of another kind or of an unusable size gives no picture and an error that
// names the file and the problem.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Image.h"

namespace crash {

class TextureFile {
 public:
  /// Largest width or height accepted, pixels.
  static constexpr int kMaxSize = 4096;

  /// The picture in `file`; `error` says why there is none. `shownName` is how messages name the file.
  static std::optional<Image> Load(const std::filesystem::path& file, const std::string& shownName, std::string& error);
  /// The picture the file bytes hold. Its size is checked from the header before any pixel is
  /// decoded, so a small file claiming a huge picture costs nothing.
  static std::optional<Image> Decode(std::string_view bytes, const std::string& shownName, std::string& error);
};

}  // namespace crash
