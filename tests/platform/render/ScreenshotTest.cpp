/*
 * Checks that images survive being written as PNG, in memory and on disk, by decoding the bytes
 * with stb_image and comparing them with the source. A generated gradient supplies the pixels, so
 * swapped rows or channels fail the comparison. Images without enough pixel data and paths that
 * cannot be written must be refused.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/render/Screenshot.h"

namespace crash {
namespace {

// A small picture where every pixel differs, so row order and channel order both show.
Image Gradient(int width, int height) {
  // Red and green wrap past 255 from 14 columns or 10 rows upwards, so the tests keep to smaller
  // sizes.
  Image image;
  image.Width = width;
  image.Height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Rgba.insert(image.Rgba.end(), {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                                           static_cast<std::uint8_t>(255 - x * 10), static_cast<std::uint8_t>(100 + y)});
  return image;
}

Image Decode(const std::vector<std::uint8_t>& png) {
  Image out;
  int channels = 0;
  // Asks for four channels whatever the file holds, to match the layout of Image.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &out.Width, &out.Height, &channels, 4);
  // A failed decode gives an empty image, which then fails the caller's comparison.
  if (!pixels) return {};
  out.Rgba.assign(pixels, pixels + static_cast<std::size_t>(out.Width) * out.Height * 4);
  stbi_image_free(pixels);
  return out;
}

TEST(Screenshot, PngRoundTripKeepsEveryPixel) {
  // Unequal sides make swapped width and height visible.
  const Image image = Gradient(7, 5);
  const std::vector<std::uint8_t> png = Screenshot::EncodePng(image);
  ASSERT_FALSE(png.empty());
  const Image decoded = Decode(png);
  EXPECT_EQ(decoded.Width, 7);
  EXPECT_EQ(decoded.Height, 5);
  EXPECT_EQ(decoded.Rgba, image.Rgba);
}

TEST(Screenshot, EncodingRefusesEmptyOrShortImages) {
  EXPECT_TRUE(Screenshot::EncodePng(Image{}).empty());
  Image shortImage = Gradient(4, 4);
  // Drops one pixel, leaving 60 of the 64 bytes that 4 x 4 needs.
  shortImage.Rgba.resize(shortImage.Rgba.size() - 4);
  EXPECT_TRUE(Screenshot::EncodePng(shortImage).empty());
}

TEST(Screenshot, WritePngWritesADecodableFile) {
  const auto path = std::filesystem::temp_directory_path() / "crashline_screenshot_test.png";
  ASSERT_TRUE(Screenshot::WritePng(path.string(), Gradient(3, 2)));
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Decode(bytes).Rgba, Gradient(3, 2).Rgba);
  std::filesystem::remove(path);
}

TEST(Screenshot, WritePngNamesTheFileItCannotWrite) {
  LogCapture log;
  const std::string path = "/nonexistent-folder/shot.png";
  EXPECT_FALSE(Screenshot::WritePng(path, Gradient(2, 2)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, path));
}

}  // namespace
}  // namespace crash
