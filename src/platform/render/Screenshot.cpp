/*
 * Turns GL's back buffer into a top-down RGBA image, and such an image into PNG bytes in memory or
 * a file. Encoding finishes before the file is opened, so an image that cannot be encoded leaves
 * an existing file untouched. An empty result stands for failure throughout.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/engine/Log.h"

namespace crash {
namespace {

// The encoder's write callback: it may be called several times, so it appends. `context` is the
// vector given to stbi_write_png_to_func.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> Screenshot::EncodePng(const Image& image) {
  std::vector<std::uint8_t> png;
  // The encoder reads width * height * 4 bytes unchecked, so a 2 x 2 image must hold 16.
  if (image.Empty() || image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) return png;
  if (!stbi_write_png_to_func(AppendBytes, &png, image.Width, image.Height, 4, image.Rgba.data(), image.Width * 4))
    png.clear();
  return png;
}

bool Screenshot::WritePng(const std::string& path, const Image& image) {
  const std::vector<std::uint8_t> png = EncodePng(image);
  if (png.empty()) {
    Log::Error("Screenshot " + path + ": there is no frame to write");
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Error("Screenshot " + path + ": cannot open the file for writing (" + std::strerror(errno) + ")");
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing flushes buffered data, so a full disk may show up only here. The file is closed even
  // after a short write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    Log::Error("Screenshot " + path + ": writing the file failed");
    // Leaves no truncated PNG behind.
    std::remove(path.c_str());
    return false;
  }
  return true;
}

Image Screenshot::ReadBackBuffer(int width, int height) {
  Image image;
  if (width <= 0 || height <= 0) return image;
  image.Width = width;
  image.Height = height;
  image.Rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> rows(image.Rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows start at the bottom; images start at the top.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // With a height of 3, image row 0 comes from GL row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.Rgba[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(height - 1 - y) * stride], stride);
  for (std::size_t i = 3; i < image.Rgba.size(); i += 4) image.Rgba[i] = 255;
  return image;
}

}  // namespace crash
