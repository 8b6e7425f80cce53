#pragma once
// Screenshots: the last drawn frame read back from GL and written as PNG.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace crash {

class Screenshot {
 public:
  /// The PNG file bytes of `image`; empty when the image is empty or malformed.
  static std::vector<std::uint8_t> EncodePng(const Image& image);
  /// Writes `image` as a PNG file; false (and an error naming the file) when it cannot.
  static bool WritePng(const std::string& path, const Image& image);
  /// The current GL context's back buffer of `width` × `height` pixels, before it is shown.
  /// Opaque: alpha is set to 255, as the screen shows it.
  static Image ReadBackBuffer(int width, int height);
};

}  // namespace crash
